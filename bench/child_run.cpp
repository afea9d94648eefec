#include "bench/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace cw::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::string own_executable()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

// The parent's environment with the child's own folders and probe settings in place.
std::vector<std::string> child_environment(const std::string& home, const std::string& variable,
                                           const std::string& value)
{
    const std::map<std::string, std::string> overrides = {
        {"HOME", home},
        {"APPDATA", home},
        {"XDG_RUNTIME_DIR", home},
        {variable, value},
    };
    std::vector<std::string> result;
    bool platform_given = false;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (overrides.count(name))
            continue;
        platform_given = platform_given || name == "QT_QPA_PLATFORM";
        result.push_back(text);
    }
    for (const auto& [name, value] : overrides)
        result.push_back(name + "=" + value);
    if (!platform_given)
        result.push_back("QT_QPA_PLATFORM=offscreen");
    return result;
}

void parse_lines(const std::string& output, ChildResult& result)
{
    std::istringstream lines(output);
    std::string word, name;
    double value = 0.0;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        if (fields >> word >> name >> value && word == "probe")
            result.figures[name] = value;
    }
}

}  // namespace

ChildResult run_child(const std::string& variable, const std::string& value, double time_limit_s,
                      bool show_child_errors)
{
    ChildResult result;
    char folder_template[] = "/tmp/cinderwatch-bench-XXXXXX";
    if (!mkdtemp(folder_template)) {
        result.failure = "cannot make a temporary folder";
        return result;
    }
    const std::string home = folder_template;

    int out_pipe[2];
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        result.failure = "cannot make a pipe";
        std::filesystem::remove_all(home);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
    if (!show_child_errors)
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    const std::string executable = own_executable();
    std::vector<std::string> environment = child_environment(home, variable, value);
    std::vector<char*> env_pointers;
    for (std::string& entry : environment)
        env_pointers.push_back(entry.data());
    env_pointers.push_back(nullptr);
    std::string argument0 = executable;
    char* argv[] = {argument0.data(), nullptr};

    pid_t child = 0;
    result.spawn_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    const int spawn_error = posix_spawn(&child, executable.c_str(), &actions, nullptr, argv, env_pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);
    if (spawn_error != 0) {
        close(out_pipe[0]);
        std::filesystem::remove_all(home);
        result.failure = std::string("cannot start the child: ") + std::strerror(spawn_error);
        return result;
    }

    std::string output;
    const auto deadline = Clock::now() + std::chrono::duration<double>(time_limit_s);
    bool timed_out = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timed_out = true;
            break;
        }
        pollfd wait_for{out_pipe[0], POLLIN, 0};
        if (poll(&wait_for, 1, static_cast<int>(std::min<long long>(left, 1000))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(out_pipe[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<size_t>(got));
    }
    close(out_pipe[0]);
    if (timed_out)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(home);

    parse_lines(output, result);
    result.ok = !timed_out && result.figures.count("done");
    if (timed_out)
        result.failure = "the child ran past its time limit";
    else if (!result.ok)
        result.failure = "the child ended (status " + std::to_string(status) + ") before printing its figures";
    return result;
}

}  // namespace cw::bench
