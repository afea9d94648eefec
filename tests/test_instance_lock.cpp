// Crash consistency of the lock file: a child process takes a data folder's lock and gives
// it back, and is killed at one file-system step of that after another, halfway through its
// write as well. After every kill a new start must take the folder over at once.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/instance_lock.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// The system's steps, except that the process kills itself when it reaches step number
// `kill_at` (counted from 0 over every step that changes the file system), before that step
// or, for a write, after half of its bytes.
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
        if (reached())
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
    bool reached() const { return steps_ == kill_at_; }
    void step()
    {
        if (steps_++ == kill_at_)
            ::kill(::getpid(), SIGKILL);
    }

    int kill_at_;
    int steps_ = 0;
};

// Takes the lock and gives it back in a child process that is killed at the given step.
// True when the kill came before the child was done.
bool killed_at_step(const fs::path& lock_file, int step)
{
    const pid_t child = ::fork();
    if (child == 0) {
        KillingLockOps ops(step);
        InstanceLock lock(lock_file, ops);
        const bool acquired = lock.try_lock() == InstanceLock::State::acquired;
        lock.unlock();
        ::_exit(acquired ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return true;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not take the lock: " << status;
    return false;
}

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
    const std::string own_line = std::to_string(::getpid()) + "\n";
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
            EXPECT_EQ(test::read_text_file(lock_file), own_line);
            next.unlock();
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock_file)));
        }
        // At least the open, the lock, the write and the release.
        EXPECT_GE(kills, 4) << start.found;
    }
}

}  // namespace
}  // namespace cw
