// main() of every widget test: a private HOME, the offscreen platform unless the test
// asks for another, the game data loaded and the data folder made, then one QApplication.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

#include "settings/user_data_dir.h"
#include "support/data_fixture.h"

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid()) {
        std::cerr << "cannot create a temporary home folder\n";
        return 1;
    }
    qputenv("HOME", home.path().toUtf8());
    qputenv("APPDATA", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    cw::test::load_fixture("empty");
    QString error;
    if (!cw::init_user_data_dirs(&error)) {
        std::cerr << error.toStdString() << '\n';
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
