// Other systems: the ping child is started with posix_spawnp and read through two pipes.
// QProcess is not used here: the Qt 6.4 of Debian starts children with a raw
// clone(CLONE_VM), which ThreadSanitizer cannot follow, and the worker must be testable
// under it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "overlays/ping.h"

extern char** environ;

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

// One end of a pipe, closed with the object.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    bool open() const { return fd_ >= 0; }
    void close() { reset(-1); }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_ = -1;
};

struct Pipe {
    Descriptor read_end;
    Descriptor write_end;
    bool create()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read_end.reset(fds[0]);
        write_end.reset(fds[1]);
        return true;
    }
};

// Starts the child with its output and error output on the pipes and nothing on its input.
pid_t spawn(const PingCommand& command, Pipe& out, Pipe& err)
{
    std::vector<std::string> arguments;
    for (const QString& argument : command.arguments)
        arguments.push_back(argument.toLocal8Bit().toStdString());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write_end.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write_end.get(), STDERR_FILENO);

    // The child starts with no blocked signals and a default SIGPIPE, whatever this
    // process has set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signal_set;
    sigemptyset(&signal_set);
    posix_spawnattr_setsigmask(&attributes, &signal_set);
    sigaddset(&signal_set, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signal_set);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int result = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// Reads what is there; false once the child has closed its end.
bool drain(Descriptor& fd, QByteArray& into)
{
    std::array<char, 4096> buffer;
    const ssize_t count = ::read(fd.get(), buffer.data(), buffer.size());
    if (count > 0) {
        into.append(buffer.data(), count);
        return true;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    fd.close();
    return false;
}

void kill_and_reap(pid_t pid)
{
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool ping_on_windows()
{
    return false;
}

std::optional<ProcessOutput> ProcessPingRunner::run(const PingCommand& command, std::chrono::milliseconds limit,
                                                    const std::atomic<bool>& cancelled)
{
    if (command.arguments.isEmpty())
        return std::nullopt;
    Pipe out;
    Pipe err;
    if (!out.create() || !err.create())
        return std::nullopt;
    const pid_t pid = spawn(command, out, err);
    out.write_end.close();
    err.write_end.close();
    if (pid < 0)
        return std::nullopt;

    ProcessOutput output;
    const auto deadline = Clock::now() + limit;
    int status = 0;
    for (;;) {
        if (cancelled.load() || Clock::now() >= deadline) {
            kill_and_reap(pid);
            return std::nullopt;
        }
        if (!out.read_end.open() && !err.read_end.open()) {
            // Both pipes are closed: wait for the exit, still within the limit.
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid)
                break;
            if (done < 0 && errno != EINTR)
                return std::nullopt;
            ::usleep(10'000);
            continue;
        }
        std::array<pollfd, 2> fds{{{out.read_end.get(), POLLIN, 0}, {err.read_end.get(), POLLIN, 0}}};
        const int ready = ::poll(fds.data(), fds.size(), static_cast<int>(ping_poll_interval.count()));
        if (ready < 0 && errno != EINTR) {
            kill_and_reap(pid);
            return std::nullopt;
        }
        if (ready <= 0)
            continue;
        if (out.read_end.open() && fds[0].revents != 0)
            drain(out.read_end, output.standard_output);
        if (err.read_end.open() && fds[1].revents != 0)
            drain(err.read_end, output.standard_error);
    }
    if (!WIFEXITED(status))
        return std::nullopt;
    return output;
}

}  // namespace cw
