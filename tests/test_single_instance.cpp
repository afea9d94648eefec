// One program per data folder, within one process: the lock, the hand-over to the running
// program and its request to show the window, and every state a crash, a power cut or
// another program can leave at the lock file's place.
#include <QCoreApplication>
#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "settings/instance_lock.h"
#include "settings/single_instance.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

QString qpath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

std::string own_pid_line()
{
    return std::to_string(::getpid()) + "\n";
}

TEST(SingleInstance, LaterStartHandsOverAndTheFirstIsAskedToShowItsWindow)
{
    test::TempFolder folder;
    // A folder too deep for a socket path beside the lock uses a named socket instead.
    const fs::path deep = folder.path() / std::string(60, 'd') / std::string(60, 'e');
    fs::create_directories(deep);
    for (const fs::path& data_folder : {folder.path(), deep}) {
        SCOPED_TRACE(data_folder.string());
        SingleInstance first(qpath(data_folder));
        ASSERT_EQ(first.claim(), SingleInstance::Role::first) << first.problem().toStdString();
        EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
        EXPECT_EQ(test::read_text_file(data_folder / "cinderwatch.lock"), own_pid_line());
        QSignalSpy asked(&first, &SingleInstance::activation_requested);

        SingleInstance second(qpath(data_folder));
        EXPECT_EQ(second.claim(), SingleInstance::Role::handed_over);
        EXPECT_TRUE(asked.wait(5000));
        EXPECT_EQ(asked.count(), 1);
    }

    // Another data folder has a guard of its own.
    test::TempFolder other;
    SingleInstance elsewhere(qpath(other.path()));
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Role::first);
}

TEST(SingleInstance, FolderWithoutRoomForTheLockRunsUnguardedAndSaysSo)
{
    test::TempFolder folder;
    SingleInstance instance(qpath(folder.path() / "missing" / "deeper"));
    EXPECT_EQ(instance.claim(), SingleInstance::Role::unguarded);
    EXPECT_TRUE(instance.problem().startsWith("Warning: Could not create the lock file")) << instance.problem().toStdString();
    EXPECT_TRUE(instance.problem().contains("No such file or directory")) << instance.problem().toStdString();
}

// What lies at the lock file's place when no live program holds it. Process ids that are
// alive name the system's first process and this very program (as another copy of the
// program on another data folder would): neither holds the lock, so neither counts.
struct LeftBehind {
    const char* state;
    std::function<void(const fs::path& lock)> make;
};

const LeftBehind left_behind[] = {
    {"an empty file (killed before its first write)", [](const fs::path& lock) { test::write_text_file(lock, ""); }},
    {"half a process id (a power cut during the write)", [](const fs::path& lock) { test::write_text_file(lock, "1"); }},
    {"the id of a process that has ended", [](const fs::path& lock) { test::write_text_file(lock, "999999999\n"); }},
    {"the id of an unrelated live process, in the old lock format",
     [](const fs::path& lock) { test::write_text_file(lock, "1\ncinderwatch\nsomehost\n"); }},
    {"the id of another copy of the program, alive on another data folder",
     [](const fs::path& lock) { test::write_text_file(lock, own_pid_line()); }},
    {"foreign bytes", [](const fs::path& lock) { test::write_text_file(lock, std::string("\0\xff\xfe garbage", 12)); }},
    {"a file this user may not write",
     [](const fs::path& lock) {
         test::write_text_file(lock, "4242\n");
         fs::permissions(lock, fs::perms::owner_read);
     }},
    {"an empty folder", [](const fs::path& lock) { fs::create_directory(lock); }},
    {"a folder with a file in it",
     [](const fs::path& lock) {
         fs::create_directory(lock);
         test::write_text_file(lock / "kept.txt", "keep me");
     }},
    {"a FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
    {"a link to a file elsewhere",
     [](const fs::path& lock) {
         test::write_text_file(lock.parent_path() / "elsewhere.txt", "not ours");
         fs::create_symlink(lock.parent_path() / "elsewhere.txt", lock);
     }},
    {"a link to nowhere", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "nowhere", lock); }},
};

TEST(SingleInstance, TakesOverEveryLockFileNoLiveProgramHolds)
{
    for (const LeftBehind& left : left_behind) {
        SCOPED_TRACE(left.state);
        test::TempFolder folder;
        const fs::path lock = folder.path() / "cinderwatch.lock";
        left.make(lock);
        // Anything but a file it may write is kept beside the lock file, not taken over.
        const bool keeps_aside = !fs::is_regular_file(fs::symlink_status(lock)) || ::access(lock.c_str(), W_OK) != 0;
        {
            SingleInstance instance(qpath(folder.path()));
            const auto started = std::chrono::steady_clock::now();
            ASSERT_EQ(instance.claim(), SingleInstance::Role::first) << instance.problem().toStdString();
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
            EXPECT_EQ(fs::symlink_status(lock).type(), fs::file_type::regular);
            EXPECT_EQ(test::read_text_file(lock), own_pid_line());
            const fs::path aside = folder.path() / "cinderwatch.lock.moved-1";
            EXPECT_EQ(fs::exists(fs::symlink_status(aside)), keeps_aside);
            // Nothing found there is lost: a folder keeps its files, a link's target stays as it was.
            if (fs::is_directory(fs::symlink_status(aside)) && fs::exists(aside / "kept.txt")) {
                EXPECT_EQ(test::read_text_file(aside / "kept.txt"), "keep me");
            }
            if (fs::exists(folder.path() / "elsewhere.txt")) {
                EXPECT_EQ(test::read_text_file(folder.path() / "elsewhere.txt"), "not ours");
            }

            // Held now: the next start hands over.
            SingleInstance second(qpath(folder.path()));
            EXPECT_EQ(second.claim(), SingleInstance::Role::handed_over);
        }
        // A program that ends gives the lock back and leaves no lock file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
    }
}

TEST(SingleInstance, LiveHolderThatDoesNotAnswerGetsAMessageSayingWhatToDo)
{
    test::TempFolder folder;
    // A program that holds the lock and never listens, as a hung one would.
    InstanceLock hung(folder.path() / "cinderwatch.lock");
    ASSERT_EQ(hung.try_lock(), InstanceLock::State::acquired);

    SingleInstance later(qpath(folder.path()));
    EXPECT_EQ(later.claim(), SingleInstance::Role::unanswered);
    const std::string pid = std::to_string(::getpid());
    EXPECT_EQ(later.problem().toStdString(),
              "Cinderwatch is already running on this data folder (process " + pid +
                  ") but does not answer. Close it, or end process " + pid +
                  " in the system's task manager if it does not close, then start Cinderwatch again.");

    // The holder's id cannot be read: the message says the same without it.
    test::write_text_file(folder.path() / "cinderwatch.lock", "");
    SingleInstance again(qpath(folder.path()));
    EXPECT_EQ(again.claim(), SingleInstance::Role::unanswered);
    EXPECT_TRUE(again.problem().startsWith("Cinderwatch is already running on this data folder but does not answer."))
        << again.problem().toStdString();
}

TEST(SingleInstance, StartWaitingOnAHolderThatEndsTakesTheFolder)
{
    test::TempFolder folder;
    auto leaving = std::make_unique<InstanceLock>(folder.path() / "cinderwatch.lock");
    ASSERT_EQ(leaving->try_lock(), InstanceLock::State::acquired);
    std::thread ends([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        leaving.reset();
    });
    SingleInstance later(qpath(folder.path()));
    EXPECT_EQ(later.claim(), SingleInstance::Role::first) << later.problem().toStdString();
    ends.join();
}

}  // namespace
}  // namespace cw
