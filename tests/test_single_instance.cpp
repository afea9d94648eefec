// One program per data folder, within one process: the lock, the hand-over to the running
// program and its request to show the window.
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/single_instance.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

TEST(SingleInstance, LaterStartHandsOverAndTheFirstIsAskedToShowItsWindow)
{
    test::TempFolder folder;
    // A folder too deep for a socket path beside the lock uses a named socket instead.
    const std::filesystem::path deep = folder.path() / std::string(60, 'd') / std::string(60, 'e');
    std::filesystem::create_directories(deep);
    for (const std::filesystem::path& data_folder : {folder.path(), deep}) {
        SCOPED_TRACE(data_folder.string());
        const QString path = QString::fromStdString(data_folder.string());
        SingleInstance first(path);
        ASSERT_EQ(first.claim(), SingleInstance::Role::first) << first.problem().toStdString();
        EXPECT_TRUE(first.problem().isEmpty()) << first.problem().toStdString();
        EXPECT_TRUE(std::filesystem::exists(data_folder / "cinderwatch.lock"));
        QSignalSpy asked(&first, &SingleInstance::activation_requested);

        SingleInstance second(path);
        EXPECT_EQ(second.claim(), SingleInstance::Role::handed_over);
        EXPECT_TRUE(asked.wait(5000));
        EXPECT_EQ(asked.count(), 1);
    }

    // Another data folder has a guard of its own.
    test::TempFolder other;
    SingleInstance elsewhere(QString::fromStdString(other.path().string()));
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Role::first);
}

TEST(SingleInstance, FolderWithoutRoomForTheLockRunsUnguardedAndSaysSo)
{
    test::TempFolder folder;
    SingleInstance instance(QString::fromStdString((folder.path() / "missing" / "deeper").string()));
    EXPECT_EQ(instance.claim(), SingleInstance::Role::unguarded);
    EXPECT_TRUE(instance.problem().startsWith("Warning: Could not create the lock file"));
}

}  // namespace
}  // namespace cw
