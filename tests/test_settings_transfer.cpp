// Export and import of the settings document through the file dialogs and message boxes.
#include <QFile>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

class SettingsTransfer : public ::testing::Test {
protected:
    test::TestWorld world;
    test::FakeDialogs& fake_dialogs = world.dialogs;
    test::TempFolder folder;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    QString path_of(const std::string& name) const { return QString::fromStdString((folder.path() / name).string()); }

    std::string settings_file_bytes() const
    {
        const fs::path file(SETTINGS_FILE().toStdString());
        return fs::exists(file) ? test::read_text_file(file) : std::string("<missing>");
    }
};

TEST_F(SettingsTransfer, ExportWritesTheCollectedDocumentAndChangesNothingElse)
{
    const Json settings_before = window.settings_document().settings;
    const std::string file_before = settings_file_bytes();
    fake_dialogs.next_save_path = path_of("backup.json");
    window.export_settings();

    EXPECT_EQ(fake_dialogs.log, (QStringList{"save: Export Settings",
                                             "information: Export Complete: Settings exported successfully."}));
    EXPECT_EQ(fake_dialogs.last_proposed_name, "cinderwatch_settings.json");
    EXPECT_EQ(fake_dialogs.last_filter, "JSON Files (*.json)");
    EXPECT_EQ(test::read_text_file(folder.path() / "backup.json"), format_settings_document(window.settings_document().collect_settings()));
    EXPECT_EQ(window.settings_document().settings, settings_before);
    EXPECT_EQ(settings_file_bytes(), file_before);
}

TEST_F(SettingsTransfer, CancelledDialogsDoNothing)
{
    window.export_settings();
    window.import_settings();
    EXPECT_EQ(fake_dialogs.log, (QStringList{"save: Export Settings", "open: Import Settings"}));
    EXPECT_EQ(fake_dialogs.last_filter, "JSON Files (*.json)");
}

TEST_F(SettingsTransfer, ExportToAPlaceThatCannotBeWrittenSaysWhy)
{
    fake_dialogs.next_save_path = path_of("no_such_folder/backup.json");
    window.export_settings();
    ASSERT_EQ(fake_dialogs.log.size(), 2);
    EXPECT_TRUE(fake_dialogs.log[1].startsWith("warning: Export Failed: Could not export settings.\n\n"))
        << fake_dialogs.log[1].toStdString();
    EXPECT_GT(fake_dialogs.log[1].size(), QString("warning: Export Failed: Could not export settings.\n\n").size());
}

TEST_F(SettingsTransfer, RefusedImportsSayWhyAndChangeNothing)
{
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;  // the start of the text below the empty line
    } cases[] = {
        {"array.json", "[1, 2]", "Invalid settings file format."},
        {"null.json", "null", "Invalid settings file format."},
        {"text.json", "\"theme_name\"", "Invalid settings file format."},
        {"broken.json", "{\"theme_name\": ", "The file is not valid JSON: "},
        {"latin1.json", "{\"search_text\": \"caf\xe9\"}", "The file is not valid JSON: "},
        {"overflow.json", "{\"amount_value\": 1e400}", "The file is not valid JSON: "},
        {"wrong_type.json", "{\"theme_name\": \"Neon\", \"amount_value\": \"4\"}",
         "\"amount_value\" must be a number, not a string."},
        {"bad_note.json", "{\"notes\": [{\"text\": \"a\"}, \"b\"]}", "\"notes[1]\" must be an object, not a string."},
    };
    for (const auto& c : cases) {
        test::write_text_file(folder.path() / c.name, c.bytes);
        const Json settings_before = window.settings_document().settings;
        const std::string file_before = settings_file_bytes();
        fake_dialogs.log.clear();
        fake_dialogs.next_open_path = path_of(c.name);
        window.import_settings();
        ASSERT_EQ(fake_dialogs.log.size(), 2) << c.name;
        const QString expected = QStringLiteral("warning: Import Failed: Could not import settings.\n\n") +
                                 QString::fromUtf8(c.reason);
        EXPECT_TRUE(fake_dialogs.log[1].startsWith(expected)) << fake_dialogs.log[1].toStdString();
        EXPECT_EQ(window.settings_document().settings, settings_before) << c.name;
        EXPECT_EQ(settings_file_bytes(), file_before) << c.name;
        EXPECT_FALSE(window.settings_document().is_restoring());
    }
    // Files that cannot be read at all: the reason comes from the system.
    fs::create_directories(folder.path() / "folder.json");
    for (const char* name : {"missing.json", "folder.json"}) {
        fake_dialogs.log.clear();
        fake_dialogs.next_open_path = path_of(name);
        window.import_settings();
        ASSERT_EQ(fake_dialogs.log.size(), 2) << name;
        const QString prefix = QStringLiteral("warning: Import Failed: Could not import settings.\n\n");
        EXPECT_TRUE(fake_dialogs.log[1].startsWith(prefix)) << name;
        EXPECT_GT(fake_dialogs.log[1].size(), prefix.size()) << name;
    }
}

TEST_F(SettingsTransfer, ImportOfAnObjectReportsSuccess)
{
    test::write_text_file(folder.path() / "good.json", "\xEF\xBB\xBF{\"theme_name\": \"Neon\", \"unknown\": 1}");
    fake_dialogs.next_open_path = path_of("good.json");
    window.import_settings();
    EXPECT_EQ(fake_dialogs.log, (QStringList{"open: Import Settings",
                                             "information: Import Complete: Settings imported successfully."}));
    EXPECT_FALSE(window.settings_document().is_restoring());
}

TEST_F(SettingsTransfer, ImportOfAToggleKeyTheSystemRefusesSaysSoAndKeepsTheChoice)
{
    world.refused_keys = {"F7"};
    test::write_text_file(folder.path() / "key.json", "{\"toggle_key\": \"F7\"}");
    fake_dialogs.next_open_path = path_of("key.json");
    window.import_settings();
    ASSERT_EQ(fake_dialogs.log.size(), 2);
    EXPECT_EQ(fake_dialogs.log[1],
              "information: Import Complete: Settings imported successfully.\n\n"
              "F7 is taken by another program, so it does not show or hide the window now; "
              "the tray icon does, and the key is tried again at the next start.");
    EXPECT_EQ(window.settings_document().settings["toggle_key"], "F7");
}

}  // namespace
}  // namespace cw
