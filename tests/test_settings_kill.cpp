// Crash consistency: a child process saves one document after another and is killed at a
// random moment, again and again. Whatever moment the kill hits, the settings file must
// load and hold exactly one of the documents written. On POSIX the child is a fork killed
// with SIGKILL; on Windows it is this program started again, ended with TerminateProcess.
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "support/data_fixture.h"
#include "support/settings_faults.h"
#ifdef _WIN32
#include "support/child_test_win32.h"
#endif

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Document number n, rebuilt from n alone; sizes from a few hundred bytes to about 150 kB,
// so the kills land in every step of a save.
Json numbered_document(long long n)
{
    Json document = Json::object();
    document["main_window_pos"] = {static_cast<int>(n % 1000), 200};
    document["save"] = n;
    const std::size_t length = static_cast<std::size_t>((n * 7919) % 150000);
    std::string text;
    text.reserve(length + 16);
    while (text.size() < length)
        text += "Zo\u00eb \u706b " + std::to_string(n) + "\n";
    document["notes"] = Json::array({Json{{"id", "n" + std::to_string(n)}, {"text", text}, {"x", 200}, {"y", 200}}});
    document["search_text"] = "rocket " + std::to_string(n);
    return document;
}

int env_number(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// Saves documents first, first + 1, ... to `file` until killed, reporting each completed
// save's number through `report`.
template <typename Report>
[[noreturn]] void save_until_killed(const fs::path& file, long long first, Report report)
{
    try {
        SettingsFileOps system_ops;
        for (long long n = first;; ++n) {
            if (write_settings_file(numbered_document(n), file, system_ops))
                std::_Exit(2);
            if (!report(n))
                std::_Exit(3);
        }
    } catch (...) {
        std::_Exit(4);
    }
}

#ifdef _WIN32
constexpr const char* child_file_variable = "CINDERWATCH_SAVING_CHILD_FILE";
constexpr const char* child_first_variable = "CINDERWATCH_SAVING_CHILD_FIRST";
constexpr const char* child_reports_variable = "CINDERWATCH_SAVING_CHILD_REPORTS";
constexpr UINT killed_exit_code = 0xDEAD;

struct Child {
    HANDLE process = nullptr;
    HANDLE reports = nullptr;  // read end: one long long per completed save
    long long pid = 0;
    long long first_report = -1;
};

bool read_report(HANDLE reports, long long& n)
{
    DWORD count = 0;
    return ReadFile(reports, &n, sizeof n, &count, nullptr) && count == sizeof n;
}

// This program again, running only the saving test below, reporting through an inherited pipe.
Child start_saving_once(const fs::path& file, long long first)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inheritable, 0))
        return {};
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    SetEnvironmentVariableW(L"CINDERWATCH_SAVING_CHILD_FILE", file.c_str());
    SetEnvironmentVariableA(child_first_variable, std::to_string(first).c_str());
    SetEnvironmentVariableA(child_reports_variable,
                            std::to_string(reinterpret_cast<std::uintptr_t>(write_end)).c_str());
    PROCESS_INFORMATION started{};
    const bool ok = test::start_child_test(L"SettingsKill.DISABLED_SavingChild", true, started);
    SetEnvironmentVariableA(child_file_variable, nullptr);
    SetEnvironmentVariableA(child_first_variable, nullptr);
    SetEnvironmentVariableA(child_reports_variable, nullptr);
    CloseHandle(write_end);
    if (!ok) {
        CloseHandle(read_end);
        return {};
    }
    CloseHandle(started.hThread);
    // Starting a process takes far longer here than a save: the kill's random moment is
    // counted from the child's first completed save, so that it falls among the saves.
    Child child{started.hProcess, read_end, 1};
    if (!read_report(read_end, child.first_report)) {
        TerminateProcess(started.hProcess, killed_exit_code);
        CloseHandle(started.hProcess);
        CloseHandle(read_end);
        return {};
    }
    return child;
}

// Under wine the killed child's file handles can outlive it for a moment, so the next
// child's first save may fail and end it before it reports. A start is tried three times;
// a save that keeps failing after a kill still fails the test.
Child start_saving(const fs::path& file, long long first)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (Child child = start_saving_once(file, first); child.process)
            return child;
    }
    return {};
}

// Kills the child and gives the number of the last save it reported, or -1.
long long kill_and_collect(Child& child, int& completed_saves)
{
    TerminateProcess(child.process, killed_exit_code);
    WaitForSingleObject(child.process, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.process, &status);
    CloseHandle(child.process);
    long long n = -1;
    long long last = child.first_report;
    ++completed_saves;
    while (read_report(child.reports, n)) {
        last = n;
        ++completed_saves;
    }
    CloseHandle(child.reports);
    EXPECT_EQ(status, killed_exit_code) << "the child stopped on its own";
    return last;
}

// The child's side: runs only when the kill test started this program as its child.
TEST(SettingsKill, DISABLED_SavingChild)
{
    const char* first = std::getenv(child_first_variable);
    const char* reports = std::getenv(child_reports_variable);
    wchar_t file[MAX_PATH];
    if (!first || !reports || GetEnvironmentVariableW(L"CINDERWATCH_SAVING_CHILD_FILE", file, MAX_PATH) == 0)
        GTEST_SKIP() << "started by the kill test only";
    const HANDLE pipe = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(reports, nullptr, 10)));
    save_until_killed(fs::path(file), std::atoll(first), [pipe](long long n) {
        DWORD written = 0;
        return WriteFile(pipe, &n, sizeof n, &written, nullptr) && written == sizeof n;
    });
}
#else
struct Child {
    pid_t pid = -1;
    int reports = -1;  // read end: one long long per completed save
};

// A fork that saves until killed, reporting through a pipe.
Child start_saving(const fs::path& file, long long first)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_ends[0]);
        save_until_killed(file, first, [fd = pipe_ends[1]](long long n) {
            return ::write(fd, &n, sizeof n) == sizeof n;
        });
    }
    ::close(pipe_ends[1]);
    return {pid, pipe_ends[0]};
}

// Kills the child and gives the number of the last save it reported, or -1.
long long kill_and_collect(Child& child, int& completed_saves)
{
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    long long n = -1;
    long long last = -1;
    while (::read(child.reports, &n, sizeof n) == sizeof n) {
        last = n;
        ++completed_saves;
    }
    ::close(child.reports);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own: " << status;
    return last;
}
#endif

TEST(SettingsKill, EveryKillLeavesAFileThatLoadsAndEqualsADocumentWritten)
{
#ifdef _WIN32
    const int kills = env_number("CINDERWATCH_KILLS", 200);  // each child is a new process here
#else
    const int kills = env_number("CINDERWATCH_KILLS", 500);
#endif
    const unsigned seed = static_cast<unsigned>(env_number("CINDERWATCH_KILL_SEED", static_cast<int>(std::random_device{}())));
    std::mt19937 random(seed);
    test::TempFolder folder;
    const fs::path file = folder.path() / "overlay_settings.json";

    // How long one save takes here, so that the kills fall over the first two or so.
    int calibration_saves = 0;
    Child child = start_saving(file, 0);
    ASSERT_GT(child.pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill_and_collect(child, calibration_saves);
    ASSERT_GT(calibration_saves, 0) << "no save completed in 300 ms";
    const int save_us = std::max(1, 300000 / calibration_saves);
    std::uniform_int_distribution<int> delay_us(0, 2 * save_us);

    int completed_saves = 0;
    int loaded = 0;
    int no_file_yet = 0;
    int temp_files_left = 0;
    long long previous = -1;
    fs::remove(file);
    for (int kill = 0; kill < kills; ++kill) {
        const long long first = static_cast<long long>(kill + 1) * 1000000;
        child = start_saving(file, first);
        ASSERT_GT(child.pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        const long long last_reported = kill_and_collect(child, completed_saves);

        const SettingsFileRead read = read_settings_file(file);
        if (read.state == SettingsFileState::missing) {
            ASSERT_EQ(previous, -1) << "the settings file vanished after kill " << kill;
            ++no_file_yet;
            continue;
        }
        ASSERT_EQ(read.state, SettingsFileState::usable) << "kill " << kill << " (seed " << seed << ")";
        const long long n = read.document.value("save", -1LL);
        ASSERT_EQ(read.document, numbered_document(n)) << "kill " << kill << " (seed " << seed << ")";
        EXPECT_EQ(test::read_text_file(file), format_settings_document(numbered_document(n)));
        // The file holds the last reported save, the one after it (renamed, not yet
        // reported), or, when this child completed none, what an earlier child left.
        if (n >= first)
            EXPECT_TRUE(n == last_reported || n == last_reported + 1 || (last_reported == -1 && n == first))
                << n << " after " << last_reported;
        else
            EXPECT_TRUE(n == previous && last_reported == -1) << n << " after " << previous;
        previous = n;
        ++loaded;
        const auto temps = test::temp_files_in(folder.path());
        temp_files_left += static_cast<int>(temps.size());
        remove_stale_temp_files(folder.path());
    }
    EXPECT_TRUE(test::temp_files_in(folder.path()).empty());
    std::cout << "kill test: " << kills << " kills, " << completed_saves << " saves completed, " << loaded
              << " surviving files loaded and matched, " << no_file_yet << " kills before the first save, "
              << temp_files_left << " temporary files left by kills and removed; one save took about " << save_us
              << " us; seed " << seed << std::endl;
    RecordProperty("kills", kills);
    RecordProperty("completed_saves", completed_saves);
    RecordProperty("loaded", loaded);
}

}  // namespace
}  // namespace cw
