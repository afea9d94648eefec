// One program per data folder, within one process: the lock, the hand-over to the running
// program and its request to show the window, and a holder that does not answer or ends
// while a later start waits. The states a crash can leave at the lock file's place are
// tested on the lock itself (test_instance_lock.cpp).
#include <QSignalSpy>

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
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
