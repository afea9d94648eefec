// main() of every test that is no widget test: HOME and APPDATA in a fresh temporary folder
// for the whole run.
#include <gtest/gtest.h>

#include "support/temporary_home.h"

int main(int argc, char** argv)
{
    const cw::test::TemporaryHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
