// Where the per-user data lives: the instance key of an install folder and the base folder.
#include <QByteArray>
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/temporary_home.h"

namespace cw {
namespace {

TEST(InstanceKey, IsSafeNameAndTwelveDigitsOfTheLowerCasedPath)
{
    EXPECT_EQ(instance_key_for("/opt/games/cinderwatch/cinderwatch"), "cinderwatch_c941db9872a6");
    EXPECT_EQ(instance_key_for("/opt/other/cinderwatch/cinderwatch"), "cinderwatch_0ae439cc4fa2");
    // Normalised: the same file reached through "." and ".." has the same key.
    EXPECT_EQ(instance_key_for("/opt/games/./x/../cinderwatch//cinderwatch"), "cinderwatch_c941db9872a6");
    // The digits of "/opt/\u03bf\u03b4\u03bf\u03c2/\u03c3\u03b1\u03c2/cinderwatch".
    EXPECT_EQ(instance_key_for(QString::fromUtf8("/opt/\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3/\xCE\xA3\xCE\x91\xCE\xA3/cinderwatch")),
              "cinderwatch_cabdae02237c");
}

TEST(InstanceKey, LowerCaseMappingTurnsAWordEndingSigmaFinal)
{
    struct Case {
        const char16_t* text;
        const char16_t* lowered;
    };
    for (const Case& c : {Case{u"\u03a3", u"\u03c3"}, Case{u"\u0391\u03a3", u"\u03b1\u03c2"},
                          Case{u"\u0391\u03a3.\u03a3", u"\u03b1\u03c3.\u03c2"},
                          Case{u"\u0391\u03a3\u0301", u"\u03b1\u03c2\u0301"},
                          Case{u"\u0391\u03a3\u0391", u"\u03b1\u03c3\u03b1"}, Case{u"\u00aa\u03a3", u"\u00aa\u03c2"},
                          Case{u"\u0391\u03a31", u"\u03b1\u03c21"}, Case{u"\u0130X", u"i\u0307x"},
                          Case{u"\U0001D400\U00010400", u"\U0001D400\U00010428"}}) {
        EXPECT_EQ(full_lower_case(QString::fromUtf16(c.text)), QString::fromUtf16(c.lowered))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(InstanceKey, FolderInOtherLetterCaseSharesItsDigits)
{
    struct Case {
        const char* a;
        const char* b;
    };
    for (const Case& c : {Case{"/opt/Games/CinderWatch/cinderwatch", "/OPT/games/cinderwatch/cinderwatch"},
                          Case{"/home/\xC3\x84RGER/cinderwatch", "/home/\xC3\xA4rger/cinderwatch"},
                          Case{"/home/\xC4\xB0STANBUL/cinderwatch", "/home/i\xCC\x87stanbul/cinderwatch"},
                          Case{"/home/\xD0\x98\xD0\x93\xD0\xA0\xD0\x90/cinderwatch",
                               "/home/\xD0\xB8\xD0\xB3\xD1\x80\xD0\xB0/cinderwatch"},
                          // A capital sigma ending a word lowers to the final sigma.
                          Case{"/home/\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3/cinderwatch",
                               "/home/\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82/cinderwatch"}}) {
        EXPECT_EQ(instance_key_for(QString::fromUtf8(c.a)), instance_key_for(QString::fromUtf8(c.b))) << c.a;
    }
    EXPECT_NE(instance_key_for("/opt/games/a/cinderwatch"), instance_key_for("/opt/games/b/cinderwatch"));
    // The file name's letter case shows in the safe name only; the digits are the same.
    EXPECT_EQ(instance_key_for("/opt/Cinderwatch").right(12), instance_key_for("/opt/cinderwatch").right(12));
}

TEST(InstanceKey, SafeNameKeepsLettersAndDigitsOfAnyScript)
{
    struct Case {
        const char* file;
        const char* safe_name;
    };
    for (const Case& c : {Case{"My Tool (2).exe", "My_Tool__2_"}, Case{"cinder-watch_v2.exe", "cinder-watch_v2"},
                          Case{"archive.tar.gz", "archive_tar"}, Case{"\xE7\x81\xAB\xE5\xB1\xB1.exe", "\xE7\x81\xAB\xE5\xB1\xB1"},
                          Case{"Zo\xC3\xAB\xC2\xB2\xE2\x85\xA2.exe", "Zo\xC3\xAB\xC2\xB2\xE2\x85\xA2"},
                          Case{"\xF0\x9D\x90\x80x.exe", "\xF0\x9D\x90\x80x"}, Case{".hidden", "_hidden"},
                          Case{"noext", "noext"}, Case{"a\xE2\x80\x94" "b.exe", "a_b"}}) {
        const QString key = instance_key_for(QStringLiteral("/opt/") + QString::fromUtf8(c.file));
        EXPECT_EQ(key.left(key.size() - 13), QString::fromUtf8(c.safe_name)) << c.file;
    }
}

TEST(BaseDirectory, AppdataOnlyOnWindowsAndOnlyWhenNotEmpty)
{
    EXPECT_EQ(choose_base_directory(true, "C:/Users/p/AppData/Roaming", "C:/Users/p"), "C:/Users/p/AppData/Roaming");
    EXPECT_EQ(choose_base_directory(true, "", "C:/Users/p"), "C:/Users/p");
    EXPECT_EQ(choose_base_directory(false, "/somewhere", "/home/p"), "/home/p");
}

TEST(UserDataDir, LiesUnderHomeWithAppdataSetButEmpty)
{
    const test::TempFolder folder;
    const test::TemporaryHome home(folder.path(), "");
    QString error;
    ASSERT_TRUE(init_user_data_dirs(&error)) << error.toStdString();
    const QString expected = QDir(QString::fromStdString(home.path().string()))
                                 .filePath(QStringLiteral("Cinderwatch/") + get_app_instance_key());
    EXPECT_EQ(USER_DATA_DIR(), expected);
    EXPECT_EQ(get_user_data_dir(), expected);
    EXPECT_EQ(SETTINGS_FILE(), expected + "/overlay_settings.json");
    EXPECT_EQ(CUSTOM_CROSSHAIR_DIR(), expected + "/crosshairs");
    EXPECT_TRUE(std::filesystem::is_directory(CUSTOM_CROSSHAIR_DIR().toStdString()));
    // A second start finds the folders there.
    EXPECT_TRUE(init_user_data_dirs(&error));
}

TEST(UserDataDir, FolderThatCannotBeMadeIsReported)
{
    const test::TemporaryHome home;
    const auto blocker = home.path() / "file";
    test::write_text_file(blocker, "");
    const test::TemporaryHome blocked(blocker);
    QString error;
    EXPECT_FALSE(init_user_data_dirs(&error));
    EXPECT_TRUE(error.startsWith("Could not create the data folder ")) << error.toStdString();
}

}  // namespace
}  // namespace cw
