// The lock file of a data folder: every state a crash, a power cut or another program can
// leave at its place, a live holder, and a start killed at each file-system step of taking
// and giving back the lock, after which the next start must take the folder at once. On
// POSIX the killed start is a fork ended with SIGKILL; on Windows it is this program started
// again, ending itself with TerminateProcess.
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/instance_lock.h"
#include "support/data_fixture.h"
#ifdef _WIN32
#include "support/child_test_win32.h"
#endif

namespace cw {
namespace {

namespace fs = std::filesystem;

std::int64_t own_process_id()
{
    return system_instance_lock_ops().process_id();
}

std::string own_id_line()
{
    return std::to_string(own_process_id()) + "\n";
}

bool exists_at(const fs::path& path)
{
    return fs::exists(fs::symlink_status(path));
}

// What lies at the lock file's place when no live process holds it. Live process ids are
// the system's first process and this very program, as another copy of the program on
// another data folder would be: neither holds this lock, so neither counts.
struct LeftBehind {
    const char* state;
    void (*make)(const fs::path& lock);
    bool kept_aside;  // moved beside the lock file rather than taken over
};

// Whether a read-only file is taken over rather than kept aside: on Windows never, on POSIX
// by a user who may write anything.
bool takes_over_read_only_files()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

const LeftBehind left_behind[] = {
    {"an empty file (killed before its first write)", [](const fs::path& lock) { test::write_text_file(lock, ""); },
     false},
    {"half a process id (a power cut during the write)", [](const fs::path& lock) { test::write_text_file(lock, "1"); },
     false},
    {"the id of a process that has ended", [](const fs::path& lock) { test::write_text_file(lock, "999999999\n"); },
     false},
    {"the id of an unrelated live process, in the old lock format",
     [](const fs::path& lock) { test::write_text_file(lock, "1\ncinderwatch\nsomehost\n"); }, false},
    {"the id of another copy of the program, alive on another data folder",
     [](const fs::path& lock) { test::write_text_file(lock, own_id_line()); }, false},
    {"foreign bytes",
     [](const fs::path& lock) { test::write_text_file(lock, std::string("\0\xff\xfe garbage", 12)); }, false},
    {"an empty folder", [](const fs::path& lock) { fs::create_directory(lock); }, true},
    {"a folder with a file in it",
     [](const fs::path& lock) {
         fs::create_directory(lock);
         test::write_text_file(lock / "kept.txt", "keep me");
     },
     true},
#ifndef _WIN32
    {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, true},
    {"a link to a file elsewhere",
     [](const fs::path& lock) {
         test::write_text_file(lock.parent_path() / "elsewhere.txt", "not ours");
         fs::create_symlink(lock.parent_path() / "elsewhere.txt", lock);
     },
     true},
    {"a link to nowhere", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "nowhere", lock); },
     true},
#endif
};

TEST(InstanceLock, TakesOverEveryLockFileNoLiveProcessHolds)
{
    std::vector<LeftBehind> states(std::begin(left_behind), std::end(left_behind));
    states.push_back({"a read-only file",
                      [](const fs::path& lock) {
                          test::write_text_file(lock, "4242\n");
                          fs::permissions(lock, fs::perms::owner_read);
                      },
                      !takes_over_read_only_files()});
    for (const LeftBehind& left : states) {
        SCOPED_TRACE(left.state);
        test::TempFolder folder;
        const fs::path lock_file = folder.path() / "cinderwatch.lock";
        left.make(lock_file);
        {
            InstanceLock lock(lock_file);
            ASSERT_EQ(lock.try_lock(), InstanceLock::State::acquired) << lock.error().message();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock_file)));
            EXPECT_EQ(test::read_text_file(lock_file), own_id_line());
            const fs::path aside = folder.path() / "cinderwatch.lock.moved-1";
            EXPECT_EQ(lock.moved_aside(), left.kept_aside ? aside : fs::path());
            EXPECT_EQ(exists_at(aside), left.kept_aside);
            // Nothing found there is lost: a folder keeps its files, a link's target stays.
            if (exists_at(aside / "kept.txt")) {
                EXPECT_EQ(test::read_text_file(aside / "kept.txt"), "keep me");
            }
            if (exists_at(folder.path() / "elsewhere.txt")) {
                EXPECT_EQ(test::read_text_file(folder.path() / "elsewhere.txt"), "not ours");
            }
            // Windows deletes no read-only file, and the folder is to be removed.
            if (fs::is_regular_file(fs::symlink_status(aside)))
                fs::permissions(aside, fs::perms::owner_all);
        }
        // Given back, the lock leaves no file behind.
        EXPECT_FALSE(exists_at(lock_file));
    }
}

TEST(InstanceLock, LiveHolderKeepsLaterStartsOutUntilItGivesTheLockBack)
{
    test::TempFolder folder;
    const fs::path lock_file = folder.path() / "cinderwatch.lock";
    InstanceLock holder(lock_file);
    ASSERT_EQ(holder.try_lock(), InstanceLock::State::acquired);

    InstanceLock later(lock_file);
    EXPECT_EQ(later.try_lock(), InstanceLock::State::held);
    EXPECT_EQ(later.holder_process_id(), own_process_id());
    EXPECT_EQ(test::read_text_file(lock_file), own_id_line());

    holder.unlock();
    EXPECT_EQ(later.try_lock(), InstanceLock::State::acquired);
    EXPECT_EQ(later.holder_process_id(), std::nullopt);
}

// The system's steps, except that the process ends itself, as a kill would end it, when it
// reaches step number `kill_at` (counted from 0 over every step that changes the file
// system): before that step or, for the write, after half of its bytes.
class KillingLockOps : public InstanceLockOps {
public:
    explicit KillingLockOps(int kill_at) : kill_at_(kill_at) {}

    std::error_code move_aside(const fs::path& from, const fs::path& to) override
    {
        step();
        return InstanceLockOps::move_aside(from, to);
    }
    std::error_code open(const fs::path& path, LockHandle& handle) override
    {
        step();
        return InstanceLockOps::open(path, handle);
    }
    std::error_code lock(LockHandle& handle) override
    {
        step();
        return InstanceLockOps::lock(handle);
    }
    std::error_code write_content(LockHandle& handle, std::string_view bytes) override
    {
        if (steps_ == kill_at_)
            InstanceLockOps::write_content(handle, bytes.substr(0, bytes.size() / 2));
        step();
        return InstanceLockOps::write_content(handle, bytes);
    }
    void release(LockHandle& handle, const fs::path& path) override
    {
        step();
        InstanceLockOps::release(handle, path);
    }

private:
    void step();

    int kill_at_;
    int steps_ = 0;
};

// A start that takes the lock and gives it back, ending itself at the given step: 0 when it
// got through, 1 when it could not take the lock.
[[noreturn]] void take_and_give_back(const fs::path& lock_file, int kill_at)
{
    KillingLockOps ops(kill_at);
    InstanceLock lock(lock_file, ops);
    const bool acquired = lock.try_lock() == InstanceLock::State::acquired;
    lock.unlock();
    std::_Exit(acquired ? 0 : 1);
}

#ifdef _WIN32
constexpr UINT killed_exit_code = 0xDEAD;
constexpr const wchar_t* child_file_variable = L"CINDERWATCH_LOCK_CHILD_FILE";
constexpr const char* child_step_variable = "CINDERWATCH_LOCK_CHILD_STEP";

void KillingLockOps::step()
{
    if (steps_++ == kill_at_)
        TerminateProcess(GetCurrentProcess(), killed_exit_code);
}

// The child's side: runs only when the kill test started this program as its child.
TEST(InstanceLockKill, DISABLED_StartingChild)
{
    wchar_t file[MAX_PATH];
    const char* step = std::getenv(child_step_variable);
    if (!step || GetEnvironmentVariableW(child_file_variable, file, MAX_PATH) == 0)
        GTEST_SKIP() << "started by the kill test only";
    take_and_give_back(fs::path(file), std::atoi(step));
}

// This program again, running only the child test above. True when it was killed.
bool killed_at_step(const fs::path& lock_file, int step)
{
    SetEnvironmentVariableW(child_file_variable, lock_file.c_str());
    SetEnvironmentVariableA(child_step_variable, std::to_string(step).c_str());
    PROCESS_INFORMATION started{};
    const bool ok = test::start_child_test(L"InstanceLockKill.DISABLED_StartingChild", false, started);
    SetEnvironmentVariableW(child_file_variable, nullptr);
    SetEnvironmentVariableA(child_step_variable, nullptr);
    if (!ok) {
        ADD_FAILURE() << "could not start the child: " << GetLastError();
        return false;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    if (status == killed_exit_code)
        return true;
    EXPECT_EQ(status, 0u) << "the child could not take the lock";
    return false;
}
#else
void KillingLockOps::step()
{
    if (steps_++ == kill_at_)
        ::kill(::getpid(), SIGKILL);
}

bool killed_at_step(const fs::path& lock_file, int step)
{
    const pid_t child = ::fork();
    if (child == 0)
        take_and_give_back(lock_file, step);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not take the lock: " << status;
    return false;
}
#endif

TEST(InstanceLockKill, EveryKillWhileTakingOrGivingBackTheLockLeavesAFolderTheNextStartTakes)
{
    // What the killed start found there: nothing, a stale file, a folder it moves aside.
    const struct {
        const char* found;
        void (*make)(const fs::path& lock);
    } starts[] = {
        {"no lock file", [](const fs::path&) {}},
        {"a stale lock file", [](const fs::path& lock) { test::write_text_file(lock, "123\n"); }},
        {"a folder", [](const fs::path& lock) { fs::create_directory(lock); }},
    };
    for (const auto& start : starts) {
        int kills = 0;
        for (int step = 0;; ++step) {
            SCOPED_TRACE(std::string(start.found) + ", killed at step " + std::to_string(step));
            test::TempFolder folder;
            const fs::path lock_file = folder.path() / "cinderwatch.lock";
            start.make(lock_file);
            if (!killed_at_step(lock_file, step))
                break;
            ++kills;

            InstanceLock next(lock_file);
            ASSERT_EQ(next.try_lock(), InstanceLock::State::acquired) << next.error().message();
            EXPECT_EQ(test::read_text_file(lock_file), own_id_line());
            next.unlock();
            EXPECT_FALSE(exists_at(lock_file));
        }
        // At least the open, the lock, the write and the release.
        EXPECT_GE(kills, 4) << start.found;
    }
}

}  // namespace
}  // namespace cw
