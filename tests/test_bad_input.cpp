// Bad input wherever a user can put it, fed to the real main window: settings files of
// random bytes, of 50 MB and nested 100,000 deep, a note of 1 MB, thousands of notes, a
// pasted search of 1 MB, imports of files that are not UTF-8 and deeply nested data files.
// Nothing may crash or hang, and nothing the user had may be lost. What the big cases cost
// is measured by bench/bench_bad_input.cpp.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "app/app.h"
#include "app/search_tab.h"
#include "calc/game_data.h"
#include "calc/json_guard.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/user_data_dir.h"
#include "support/bad_inputs.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Sanitizer and unoptimised builds run many times slower; there the big inputs are smaller,
// as the faults those builds look for do not depend on the size.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(NDEBUG)
constexpr bool slow_build = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool slow_build = true;
#else
constexpr bool slow_build = false;
#endif
#else
constexpr bool slow_build = false;
#endif

constexpr std::size_t big_size = slow_build ? std::size_t{4} << 20 : std::size_t{50} << 20;
constexpr std::size_t deep_nesting = 100000;

using test::long_number_array;
using test::nested_arrays;
using test::note_text;
using test::random_bytes;
using test::utf16_with_bom;

class BadInput : public ::testing::Test {
protected:
    fs::path folder = fs::path(USER_DATA_DIR().toStdString());
    fs::path file = fs::path(SETTINGS_FILE().toStdString());
    test::TestWorld world;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window;

    void SetUp() override { clear_folder(); }

    void clear_folder()
    {
        window.reset();
        for (const auto& entry : fs::directory_iterator(folder)) {
            // Kept settings "files" may be folders, FIFOs or links.
            if (entry.is_regular_file() || entry.path().filename().string().rfind("overlay_settings", 0) == 0)
                fs::remove_all(entry.path());
        }
    }

    void start() { window = std::make_unique<App>(overlay, world.outside()); }
    void start(const std::string& file_bytes)
    {
        test::write_text_file(file, file_bytes);
        start();
    }

    // What a start without any settings file collects.
    Json defaults()
    {
        static const Json collected = [this] {
            std::error_code ignored;
            fs::remove(file, ignored);
            CrosshairOverlay fresh_overlay;
            return App(fresh_overlay, world.outside()).settings_document().collect_settings();
        }();
        return collected;
    }

    std::vector<fs::path> kept_files() const
    {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("overlay_settings.corrupt-", 0) == 0)
                kept.push_back(entry.path());
        }
        return kept;
    }

    // The file as the program reads it back, which must be usable.
    Json saved() const
    {
        const SettingsFileRead read = read_settings_file(file);
        EXPECT_EQ(read.state, SettingsFileState::usable);
        return read.document;
    }

    // A start from an unusable file: defaults everywhere, the file kept byte for byte, and
    // a settings file of defaults written in its place.
    void expect_unusable_file_kept(const std::string& bytes)
    {
        clear_folder();
        const Json expected = defaults();
        test::write_text_file(file, bytes);
        ::testing::internal::CaptureStdout();
        start();
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("overlay_settings.corrupt-"), std::string::npos) << output;
        EXPECT_EQ(window->settings_document().collect_settings(), expected);
        const std::vector<fs::path> kept = kept_files();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(test::read_text_file(kept[0]) == bytes) << "the kept file differs from the bad one";
        EXPECT_EQ(saved(), window->settings_document().settings);
        EXPECT_FALSE(window->settings_document().is_restoring());
    }
};

TEST_F(BadInput, SettingsFileOfRandomBytesGivesDefaultsAndIsKept)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"random 1 byte", random_bytes(1, 1)},
        {"random 4 KiB", random_bytes(2, 4096)},
        {"random 64 KiB", random_bytes(3, 65536)},
        {"random 1 MiB", random_bytes(4, 1 << 20)},
        {"random after an opening brace", "{\"theme_name\": \"" + random_bytes(5, 4096)},
        {"invalid UTF-8 in a string", "{\"theme_name\": \"Ne\xC3\x28on\"}"},
        {"overlong UTF-8", "{\"search_text\": \"\xC0\xAF\"}"},
        {"UTF-8 of a surrogate", "{\"search_text\": \"\xED\xA0\x80\"}"},
        {"UTF-8 beyond U+10FFFF", "{\"search_text\": \"\xF4\x90\x80\x80\"}"},
        {"Latin-1 text", "{\"search_text\": \"caf\xE9\"}"},
        {"UTF-16 with a byte-order mark", utf16_with_bom("{\"theme_name\": \"Neon\"}", true)},
        {"only NULs", std::string(4096, '\0')},
        {"a NUL between key and value", std::string("{\"theme_name\":\0\"Neon\"}", 22)},
        {"a NUL after the document", std::string("{\"theme_name\": \"Neon\"}\0{", 24)},
        {"random bytes between NULs",
         [] {
             std::string bytes = random_bytes(6, 8192);
             for (std::size_t i = 0; i < bytes.size(); i += 2)
                 bytes[i] = '\0';
             return bytes;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_unusable_file_kept(c.bytes);
    }
}

TEST_F(BadInput, SettingsPathThatIsNoFileGivesDefaultsAndIsKept)
{
    // Taken before the path is occupied.
    const Json expected = defaults();
    const auto expect_kept = [&](const char* name, const auto& is_kept_whole) {
        SCOPED_TRACE(name);
        ::testing::internal::CaptureStdout();
        start();
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("overlay_settings.corrupt-"), std::string::npos) << output;
        EXPECT_EQ(window->settings_document().collect_settings(), expected);
        const std::vector<fs::path> kept = kept_files();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(is_kept_whole(kept[0]));
        EXPECT_EQ(saved(), window->settings_document().settings);
    };
    clear_folder();
    fs::create_directory(file);
    test::write_text_file(file / "inside.txt", "mine");
    expect_kept("a folder", [](const fs::path& kept) { return test::read_text_file(kept / "inside.txt") == "mine"; });
#ifndef _WIN32
    clear_folder();
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    expect_kept("a FIFO", [](const fs::path& kept) { return fs::is_fifo(kept); });
    clear_folder();
    fs::create_symlink("/dev/zero", file);
    expect_kept("a link to /dev/zero", [](const fs::path& kept) { return fs::read_symlink(kept) == "/dev/zero"; });
#endif
}

TEST_F(BadInput, HugeValidSettingsFileLoadsAndKeepsWhatTheDocumentKeeps)
{
    // A theme name no list holds is kept as read and saved back unchanged, whatever its size.
    const std::string huge_name = note_text(big_size);
    const std::string named = "{\"theme_name\": " + Json(huge_name).dump() + "}";
    start(named);
    EXPECT_EQ(window->appearance.theme_name.toStdString(), huge_name);
    EXPECT_EQ(window->settings_tab->theme_combo->currentText(), "Neon");
    EXPECT_EQ(saved().at("theme_name"), huge_name);
    EXPECT_TRUE(kept_files().empty());

    // Only the first three numbers of a colour are read; the document then holds four.
    clear_folder();
    const std::string coloured = "{\"crosshair_color\": " + long_number_array("10, 20, 30", big_size) + "}";
    start(coloured);
    EXPECT_EQ(saved().at("crosshair_color"), Json({10, 20, 30, 235}));
    EXPECT_TRUE(kept_files().empty());
}

TEST_F(BadInput, HugeInvalidSettingsFileGivesDefaultsAndIsKept)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"an unterminated string", "{\"theme_name\": \"" + std::string(big_size, 'a')},
        {"opening brackets only", std::string(big_size, '[')},
        {"a valid array at the top", long_number_array("1", big_size)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_unusable_file_kept(c.bytes);
    }
}

TEST_F(BadInput, DeeplyNestedSettingsFileGivesDefaultsAndIsKept)
{
    // The object itself is the first level: 511 arrays inside it reach the limit.
    start("{\"stats_overlay\": " + nested_arrays(MAX_JSON_NESTING - 1) + "}");
    EXPECT_TRUE(kept_files().empty());
    EXPECT_EQ(window->settings_document().collect_settings(), defaults());
    expect_unusable_file_kept("{\"stats_overlay\": " + nested_arrays(MAX_JSON_NESTING) + "}");

    for (const std::string key : {"stats_overlay", "notes", "unknown_key"}) {
        SCOPED_TRACE(key);
        expect_unusable_file_kept("{\"" + key + "\": " + nested_arrays(deep_nesting) + "}");
    }
}

TEST_F(BadInput, NoteOfOneMegabyteIsSavedAndRestoredWhole)
{
    start();
    const QString text = QString::fromStdString(note_text(std::size_t{1} << 20));
    StickyNote* note = window->notes_tab->create_note(std::nullopt, text, 250, 260);
    QCoreApplication::processEvents();

    // Every keystroke saves the whole document at once.
    note->editor->setFocus();
    note->editor->moveCursor(QTextCursor::End);
    QTest::keyClick(note->editor, Qt::Key_X);
    const QString typed = text + u'x';
    ASSERT_EQ(note->editor->toPlainText(), typed);
    EXPECT_EQ(saved().at("notes").at(0).at("text"), typed.toStdString());

    window.reset();
    start();
    ASSERT_EQ(window->notes_tab->notes().size(), 1u);
    EXPECT_EQ(window->notes_tab->notes()[0].second->editor->toPlainText(), typed);
    EXPECT_EQ(window->notes_tab->notes()[0].second->pos(), QPoint(250, 260));
    EXPECT_EQ(saved().at("notes").at(0).at("text"), typed.toStdString());
}

TEST_F(BadInput, ThousandsOfNotesAreRestoredAndSavedBack)
{
    // Each note is a top-level window, and the toolkit's work for showing, hiding and
    // activating one grows with the number of windows: 10,000 notes take minutes. The suite
    // takes fewer; BAD_INPUT_NOTES=10000 in the environment runs the full case.
    const int asked = qEnvironmentVariableIntValue("BAD_INPUT_NOTES");
    const int count = asked > 0 ? asked : slow_build ? 500 : 2000;
    Json records = Json::array();
    for (int i = 0; i < count; ++i)
        records.push_back({{"text", "note " + std::to_string(i)}, {"x", i % 1000}, {"y", i / 10}});
    const Json document = {{"notes_visible", false}, {"notes", records}};
    start(format_settings_document(document));

    ASSERT_EQ(window->notes_tab->notes().size(), static_cast<std::size_t>(count));
    EXPECT_EQ(window->notes_tab->count_notes_label->text(), QStringLiteral("Saved Notes: %1").arg(count));
    const Json notes = saved().at("notes");
    ASSERT_EQ(notes.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Json expected = {{"id", "note_" + std::to_string(i + 1)},
                               {"text", "note " + std::to_string(i)},
                               {"x", i % 1000},
                               {"y", i / 10}};
        ASSERT_EQ(notes[static_cast<std::size_t>(i)], expected) << i;
    }
    window->notes_tab->create_note_from_button();
    EXPECT_EQ(window->notes_tab->notes().back().first.toStdString(), "note_" + std::to_string(count + 1));
    // The event loop's first turn handles what showing and hiding every note queued.
    QCoreApplication::processEvents();
    window.reset();
}

TEST_F(BadInput, PastedMegabyteSearchRunsAndIsSaved)
{
    start();
    const std::string megabyte(std::size_t{1} << 20, 'a');
    for (const std::string& pasted : {megabyte, "rocket " + std::string(std::size_t{1} << 20, '9'),
                                      note_text(std::size_t{1} << 20)}) {
        window->search_tab->input->clear();
        window->search_tab->input->setFocus();
        QApplication::clipboard()->setText(QString::fromStdString(pasted));
        QTest::keySequence(window->search_tab->input, QKeySequence::Paste);
        QTest::keyClick(window->search_tab->input, Qt::Key_Return);
        // The box holds at most its toolkit limit; what it holds is what is saved.
        EXPECT_FALSE(window->search_tab->input->text().isEmpty());
        EXPECT_LE(window->search_tab->input->text().size(), window->search_tab->input->maxLength());
        EXPECT_FALSE(window->search_tab->out->toPlainText().isEmpty());
        window->persist_settings();  // as the autosave does
        EXPECT_EQ(saved().at("search_text"), window->search_tab->input->text().trimmed().toStdString());
    }
}

class BadImport : public BadInput {
protected:
    test::FakeDialogs& fake_dialogs = world.dialogs;
    test::TempFolder import_folder;

    void SetUp() override
    {
        BadInput::SetUp();
        start(format_settings_document(
            {{"theme_name", "Neon"},
             {"amount_value", 7},
             {"notes_visible", true},
             {"notes", {{{"id", "note_1"}, {"text", "keep me \xE7\x81\xAB"}, {"x", 40}, {"y", 50}}}},
             {"search_text", "rocket"}}));
    }

    // Imports the bytes and expects the failure box with a reason beginning `reason`, and
    // nothing changed: the document, the live state, the notes and the settings file.
    void expect_refused(const std::string& bytes, const QString& reason)
    {
        const fs::path chosen = import_folder.path() / "chosen.json";
        test::write_text_file(chosen, bytes);
        expect_refused_path(chosen, reason);
    }

    void expect_refused_path(const fs::path& chosen, const QString& reason)
    {
        const Json settings_before = window->settings_document().settings;
        const Json state_before = window->settings_document().collect_settings();
        const std::string file_before = test::read_text_file(file);
        StickyNote* note_before = window->notes_tab->notes().at(0).second;
        fake_dialogs.log.clear();
        fake_dialogs.next_open_path = QString::fromStdString(chosen.string());

        window->import_settings();
        ASSERT_EQ(fake_dialogs.log.size(), 2);
        const QString lead = QStringLiteral("warning: Import Failed: Could not import settings.\n\n");
        EXPECT_TRUE(fake_dialogs.log[1].startsWith(lead + reason)) << fake_dialogs.log[1].toStdString();
        EXPECT_GT(fake_dialogs.log[1].size(), lead.size());
        EXPECT_EQ(window->settings_document().settings, settings_before);
        EXPECT_EQ(window->settings_document().collect_settings(), state_before);
        EXPECT_TRUE(test::read_text_file(file) == file_before) << "the settings file changed";
        ASSERT_EQ(window->notes_tab->notes().size(), 1u);
        EXPECT_EQ(window->notes_tab->notes()[0].second, note_before);
        EXPECT_FALSE(window->settings_document().is_restoring());
    }
};

TEST_F(BadImport, FileThatIsNotUtf8JsonIsRefusedAndChangesNothing)
{
    const QString not_json = QStringLiteral("The file is not valid JSON: ");
    const auto nul_at = [](int byte) { return QStringLiteral("The file holds a NUL byte at byte %1.").arg(byte); };
    const std::string document = "{\"theme_name\": \"Tactical Green\", \"amount_value\": 3}";
    std::string random_without_nul = random_bytes(7, 65536);
    std::replace(random_without_nul.begin(), random_without_nul.end(), '\0', '\x01');
    const struct {
        const char* name;
        std::string bytes;
        QString reason;
    } cases[] = {
        {"Latin-1", "{\"search_text\": \"Caf\xE9 cr\xE8me\"}", not_json},
        {"Windows-1252 quotes", "{\"search_text\": \"\x93rocket\x94\"}", not_json},
        {"overlong UTF-8", "{\"search_text\": \"\xC0\xAF\"}", not_json},
        {"UTF-8 of a surrogate", "{\"search_text\": \"\xED\xA0\x80\"}", not_json},
        {"UTF-16 LE with a byte-order mark", utf16_with_bom(document, true), nul_at(4)},
        {"UTF-16 BE with a byte-order mark", utf16_with_bom(document, false), nul_at(3)},
        {"UTF-16 LE without a byte-order mark", utf16_with_bom(document, true).substr(2), nul_at(2)},
        {"UTF-32 LE with a byte-order mark",
         [&] {
             std::string bytes("\xFF\xFE\0\0", 4);
             for (const char c : document)
                 bytes += std::string(1, c) + std::string(3, '\0');
             return bytes;
         }(),
         nul_at(3)},
        {"random bytes", random_bytes(7, 65536), QStringLiteral("The file holds a NUL byte at byte ")},
        {"random bytes without NULs", random_without_nul, not_json},
        {"a PNG image", std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + random_bytes(8, 4096), nul_at(9)},
        {"only NULs", std::string(4096, '\0'), nul_at(1)},
        {"a NUL after the document", std::string("{\"amount_value\": 3}\0{", 21), nul_at(20)},
        {"an empty file", "", not_json},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused(c.bytes, c.reason);
    }
}

TEST_F(BadImport, DeepOrHugeFileIsRefusedAndChangesNothing)
{
    const QString too_deep = QStringLiteral("The file nests arrays and objects more than 512 levels deep.");
    expect_refused("{\"theme_name\": \"Neon\", \"x\": " + nested_arrays(MAX_JSON_NESTING) + "}", too_deep);
    expect_refused("{\"theme_name\": \"Neon\", \"x\": " + nested_arrays(deep_nesting) + "}", too_deep);
    expect_refused(std::string(big_size, '['), too_deep);
    // At the limit the document is imported: written whole before the restore, which
    // recurses once per level, then restored.
    const fs::path chosen = import_folder.path() / "at_limit.json";
    test::write_text_file(chosen,
                          "{\"amount_value\": 9, \"x\": " + nested_arrays(MAX_JSON_NESTING - 1) + "}");
    fake_dialogs.log.clear();
    fake_dialogs.next_open_path = QString::fromStdString(chosen.string());
    window->import_settings();
    EXPECT_EQ(fake_dialogs.log.value(1), "information: Import Complete: Settings imported successfully.");
    EXPECT_EQ(saved().at("amount_value"), 9);
    EXPECT_FALSE(saved().contains("x"));
}

TEST_F(BadImport, SomethingOtherThanARegularFileIsRefusedWithoutBlocking)
{
    const QString reason = QStringLiteral("The file is not a regular file.");
    fs::create_directory(import_folder.path() / "folder.json");
    expect_refused_path(import_folder.path() / "folder.json", reason);
#ifndef _WIN32
    // Opening a FIFO without a writer would wait for ever; reading /dev/zero never ends.
    const fs::path fifo = import_folder.path() / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    expect_refused_path(fifo, reason);
    expect_refused_path("/dev/zero", reason);
#endif
}

TEST(BadDataFile, DeeplyNestedOrHugeDataFileEndsTheLoadWithItsError)
{
    const std::uint64_t generation = game_data_generation();
    for (const std::string& items :
         {"{\"wood\": {\"health\": " + nested_arrays(deep_nesting) + "}}", std::string(big_size, '['),
          std::string("{\"wood\": {}}\0{", 14)}) {
        EXPECT_THROW(load_game_data_from_texts(items, "{}", "{}", "data"), DataLoadError);
        EXPECT_EQ(game_data_generation(), generation);
    }
}

}  // namespace
}  // namespace cw
