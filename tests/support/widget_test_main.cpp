// main() of every widget test: a private HOME, the offscreen platform unless the test
// asks for another, the game data loaded and the data folder made, then one QApplication.
#include <QApplication>

#include <gtest/gtest.h>

#include <iostream>

#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/temporary_home.h"

int main(int argc, char** argv)
{
    const cw::test::TemporaryHome home;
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
