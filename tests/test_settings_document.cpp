// The settings document against a real main window: what a start-up with a given settings
// file restores, what the next save writes, and export and import through the real files.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/app.h"
#include "app/search_tab.h"
#include "calc/resource_folder.h"
#include "overlays/clock.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "overlays/notes_tab.h"
#include "overlays/ping.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "overlays/timer_tab.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/settings_values.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "support/fake_ping.h"
#include "support/key_names.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

fs::path settings_path()
{
    return fs::path(SETTINGS_FILE().toStdString());
}

// A main window started on a settings file of the test's choosing, with the ping answered
// by a fake and the dialogs by a script.
class SettingsDocument : public ::testing::Test {
protected:
    test::TestWorld world;
    test::FakeDialogs& fake_dialogs = world.dialogs;
    test::TempFolder folder;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window;

    void TearDown() override { window.reset(); }

    // Starts the window on this file text; none removes the file.
    App& start(const std::optional<std::string>& file_text)
    {
        window.reset();
        std::error_code ignored;
        fs::remove(settings_path(), ignored);
        if (file_text)
            test::write_text_file(settings_path(), *file_text);
        window = std::make_unique<App>(overlay, world.outside());
        return *window;
    }

    App& start(const Json& document) { return start(std::optional<std::string>(document.dump())); }

    Json saved() const { return Json::parse(test::read_text_file(settings_path())); }

    std::string path_of(const std::string& name) const { return (folder.path() / name).string(); }

    void import_file(const std::string& name, const std::string& text)
    {
        test::write_text_file(folder.path() / name, text);
        fake_dialogs.next_open_path = QString::fromStdString(path_of(name));
        window->import_settings();
    }

    // What differs between two documents, key by key.
    static std::vector<std::string> differing_keys(const Json& a, const Json& b)
    {
        std::vector<std::string> keys;
        for (const auto& [key, value] : a.items())
            if (!b.contains(key) || b[key] != value)
                keys.push_back(key);
        for (const auto& [key, value] : b.items())
            if (!a.contains(key))
                keys.push_back(key);
        return keys;
    }
};

TEST_F(SettingsDocument, EmptyDocumentGivesEveryDefault)
{
    for (const std::optional<std::string>& file : {std::optional<std::string>(), std::optional<std::string>("{}"),
                                                   std::optional<std::string>("[1, 2]"),
                                                   std::optional<std::string>("null")}) {
        App& w = start(file);
        EXPECT_EQ(w.appearance.theme_name, "Tactical Green");
        EXPECT_EQ(w.settings_tab->theme_combo->currentText(), "Tactical Green");
        EXPECT_EQ(w.size_preset, "Medium");
        EXPECT_EQ(w.settings_tab->size_combo->currentText(), "Medium");
        EXPECT_EQ(w.size(), QSize(820, 690));
        EXPECT_EQ(w.appearance.brand_image_opacity, 100);
        EXPECT_EQ(w.settings_tab->bg_opacity_slider->value(), 100);
        EXPECT_EQ(w.settings_tab->bg_opacity_value->text(), "100%");
        EXPECT_FALSE(w.appearance.use_solid_background);
        EXPECT_EQ(w.settings_tab->solid_background_button->text(), "Solid Background: OFF");
        EXPECT_EQ(w.appearance.solid_background_color, QColor(0, 0, 0));
        EXPECT_EQ(w.appearance.bg_alpha, 0);
        EXPECT_TRUE(w.appearance.rgb_enabled);
        EXPECT_EQ(w.settings_tab->rgb_button->text(), "RGB Border: ON");
        EXPECT_TRUE(w.rgb_timer->isActive());
        EXPECT_FALSE(w.appearance.lightweight_mode);
        EXPECT_EQ(w.settings_tab->lightweight_toggle->text(), "Lightweight Mode: OFF");
        EXPECT_FALSE(w.locked_position);
        EXPECT_EQ(w.pin_button->text(), "Pin: OFF");
        EXPECT_TRUE(w.always_on_top);
        EXPECT_TRUE(w.settings_tab->always_on_top_checkbox->isChecked());
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(overlay.enabled);
        EXPECT_FALSE(overlay.isVisible());
        EXPECT_EQ(overlay.crosshair_mode, "built_in");
        EXPECT_EQ(overlay.crosshair_style, 0);
        EXPECT_EQ(overlay.crosshair_color, QColor(255, 255, 255, 235));
        EXPECT_EQ(overlay.custom_crosshair_size, 125);
        EXPECT_EQ(overlay.custom_crosshair_opacity, 255);
        EXPECT_TRUE(w.search_tab->recent_searches().isEmpty());
        EXPECT_FALSE(w.stats_overlay->isVisible());
        EXPECT_EQ(w.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: OFF");
        EXPECT_TRUE(w.notes_tab->notes().empty());
        EXPECT_EQ(w.notes_tab->notes_button->text(), "Notes: OFF");
        EXPECT_EQ(w.notes_tab->count_notes_label->text(), "Saved Notes: 0");
        EXPECT_EQ(w.timer_tab->timer_minutes_input->value(), 15);
        EXPECT_EQ(w.timer_tab->timer_seconds_input->value(), 0);
        EXPECT_EQ(w.timer_tab->timer_remaining_seconds(), 900);
        EXPECT_EQ(w.timer_tab->timer_display->text(), "15:00");
        EXPECT_EQ(w.timer_tab->timer_status->text(), "Armed");
        EXPECT_FALSE(w.settings_document().is_restoring());
        const SearchTab& search = *w.search_tab;
        EXPECT_TRUE(search.filter_direct->isChecked() && search.filter_base->isChecked() && search.filter_raid->isChecked() &&
                    search.filter_recycler->isChecked() && search.filter_damage->isChecked());
        EXPECT_FALSE(w.search_tab->cheapest_allow_hv->isChecked());
        EXPECT_FALSE(w.search_tab->eco_raid_enabled->isChecked());
        EXPECT_EQ(w.search_tab->amount_input->value(), 1);
        EXPECT_EQ(w.crosshair_tab->crosshair_button->text(), "Crosshair: OFF");
        EXPECT_EQ(w.crosshair_tab->crosshair_mode_combo->currentIndex(), 0);
        EXPECT_EQ(w.crosshair_tab->crosshair_style_combo->currentIndex(), 0);
        EXPECT_EQ(w.crosshair_tab->custom_crosshair_size_value->text(), "125");
        EXPECT_EQ(w.crosshair_tab->custom_crosshair_opacity_value->text(), "255");
        EXPECT_EQ(w.crosshair_tab->custom_crosshair_path_label->text(), "No custom crosshair loaded");
        EXPECT_EQ(w.search_tab->recent_combo->count(), 0);
        EXPECT_EQ(w.search_tab->input->text(), "");
        // The start-up restore ends with one save of the collected state, every key in order.
        const Json written = saved();
        EXPECT_EQ(written, w.settings_document().collect_settings());
        std::vector<std::string> keys;
        for (const auto& [key, value] : written.items())
            keys.push_back(key);
        EXPECT_EQ(keys, test::setting_key_names());
        EXPECT_EQ(written["brand_image_scale"], 100);
        EXPECT_EQ(written["brand_image_path"], resource_path("background.png"));
        EXPECT_EQ(written["stats_overlay"], (Json{{"visible", false}, {"x", 140}, {"y", 140},
                                                  {"ping_host", CINDERWATCH_DEFAULT_PING_HOST}}));
    }
}

TEST_F(SettingsDocument, OnlyTheThemeNameChangesOnlyTheTheme)
{
    const Json defaults = start(Json::object()).settings_document().collect_settings();
    App& w = start(Json{{"theme_name", "Neon"}});
    EXPECT_EQ(w.settings_tab->theme_combo->currentText(), "Neon");
    EXPECT_EQ(&w.appearance.current_theme(), find_theme("Neon"));
    const Json neon = w.settings_document().collect_settings();
    EXPECT_EQ(differing_keys(defaults, neon), std::vector<std::string>{"theme_name"});
    EXPECT_EQ(neon["theme_name"], "Neon");
}

TEST_F(SettingsDocument, UnknownThemeAndSizeNamesAreKeptAndSavedBack)
{
    App& w = start(Json{{"theme_name", "Sunset"}, {"size_preset", "Huge"}});
    EXPECT_EQ(w.settings_tab->theme_combo->currentText(), "Neon");
    EXPECT_EQ(w.settings_tab->size_combo->currentText(), "Small");
    EXPECT_EQ(w.size(), QSize(820, 690));
    EXPECT_EQ(&w.appearance.current_theme(), find_theme("Tactical Green"));
    EXPECT_EQ(saved()["theme_name"], "Sunset");
    EXPECT_EQ(saved()["size_preset"], "Huge");
}

TEST_F(SettingsDocument, CountdownValuesAreLimitedAndARunningCountdownComesBackPaused)
{
    App& clamped = start(Json{{"timer_minutes", 10}, {"timer_seconds", 75}});
    EXPECT_EQ(clamped.timer_tab->timer_seconds_input->value(), 59);
    EXPECT_EQ(clamped.timer_tab->timer_remaining_seconds(), 659);
    EXPECT_EQ(clamped.timer_tab->timer_status->text(), "Armed");

    App& zero = start(Json{{"timer_minutes", 10}, {"timer_seconds", 0}, {"timer_remaining_seconds", 0}});
    EXPECT_EQ(zero.timer_tab->timer_remaining_seconds(), 600);
    EXPECT_EQ(zero.timer_tab->timer_display->text(), "10:00");
    EXPECT_EQ(zero.timer_tab->timer_status->text(), "Armed");

    App& running = start(Json{{"timer_minutes", 15}, {"timer_seconds", 0}, {"timer_remaining_seconds", 421}});
    EXPECT_FALSE(running.timer_tab->timer_running());
    EXPECT_FALSE(running.timer_tab->countdown_timer().is_active());
    EXPECT_EQ(running.timer_tab->timer_total_seconds(), 900);
    EXPECT_EQ(running.timer_tab->timer_display->text(), "07:01");
    EXPECT_EQ(running.timer_tab->timer_status->text(), "Paused");
    EXPECT_EQ(saved()["timer_remaining_seconds"], 421);
}

TEST_F(SettingsDocument, CustomCrosshairWhoseFileIsGoneFallsBackToBuiltIn)
{
    const std::string picture = path_of("mark.png");
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 128));
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "PNG"));

    App& kept = start(Json{{"crosshair_mode", "custom"}, {"custom_crosshair_path", picture}});
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(kept.crosshair_tab->crosshair_mode_combo->currentIndex(), 1);
    EXPECT_EQ(saved()["custom_crosshair_path"], picture);
    EXPECT_EQ(saved()["crosshair_mode"], "custom");

    // A new overlay, as at the next start of the program, after the picture was deleted.
    window.reset();
    fs::remove(picture);
    CrosshairOverlay fresh_overlay;
    fs::remove(settings_path());
    test::write_text_file(settings_path(), Json{{"crosshair_mode", "custom"}, {"custom_crosshair_path", picture}}.dump());
    window = std::make_unique<App>(fresh_overlay, world.outside());
    EXPECT_EQ(fresh_overlay.crosshair_mode, "built_in");
    EXPECT_EQ(window->crosshair_tab->crosshair_mode_combo->currentIndex(), 0);
    EXPECT_EQ(window->crosshair_tab->custom_crosshair_path_label->text(), "No custom crosshair loaded");
    EXPECT_EQ(fake_dialogs.boxes_shown(), 0);
    EXPECT_EQ(saved()["custom_crosshair_path"], "");
    EXPECT_EQ(saved()["crosshair_mode"], "built_in");

    // A file that is there but no image is passed over just as quietly.
    test::write_text_file(picture, "not an image");
    window->settings_document().settings = Json{{"crosshair_mode", "custom"}, {"custom_crosshair_path", picture}};
    window->settings_document().restore_settings();
    EXPECT_EQ(fresh_overlay.crosshair_mode, "built_in");
    EXPECT_EQ(fake_dialogs.boxes_shown(), 0);
    window.reset();
}

TEST_F(SettingsDocument, NotesComeBackInOrderAndTheirVisibilityFollowsTheFlag)
{
    App& none = start(Json{{"notes_visible", true}, {"notes", Json::array()}});
    EXPECT_EQ(none.notes_tab->notes_button->text(), "Notes: ON");
    EXPECT_FALSE(saved()["notes_visible"].get<bool>());

    const Json notes = Json::parse(R"([{"id": "memo", "text": "raid at 8\nbring 4", "x": 40, "y": 90},
                                       {"text": "second"}, {"id": null, "x": 12.9, "y": -3}])");
    App& shown = start(Json{{"notes_visible", true}, {"notes", notes}});
    ASSERT_EQ(shown.notes_tab->notes().size(), 3u);
    EXPECT_EQ(shown.notes_tab->notes()[0].first, "memo");
    EXPECT_EQ(shown.notes_tab->notes()[0].second->editor->toPlainText(), "raid at 8\nbring 4");
    EXPECT_EQ(shown.notes_tab->notes()[0].second->pos(), QPoint(40, 90));
    EXPECT_EQ(shown.notes_tab->notes()[1].second->pos(), QPoint(200, 200));
    EXPECT_EQ(shown.notes_tab->notes()[2].second->pos(), QPoint(12, -3));
    EXPECT_NE(shown.notes_tab->notes()[1].first, shown.notes_tab->notes()[2].first);
    for (const auto& entry : shown.notes_tab->notes())
        EXPECT_TRUE(entry.second->isVisible());
    EXPECT_EQ(shown.notes_tab->notes_button->text(), "Notes: ON");
    EXPECT_EQ(shown.notes_tab->count_notes_label->text(), "Saved Notes: 3");
    EXPECT_EQ(saved()["notes"].size(), 3u);
    EXPECT_TRUE(saved()["notes_visible"].get<bool>());

    App& hidden = start(Json{{"notes", notes}});
    for (const auto& entry : hidden.notes_tab->notes())
        EXPECT_FALSE(entry.second->isVisible());
    EXPECT_EQ(hidden.notes_tab->notes_button->text(), "Notes: OFF");
}

TEST_F(SettingsDocument, StatsRecordPlacesAndShowsTheBox)
{
    App& w = start(Json{{"stats_overlay", {{"visible", true}, {"x", 333}, {"y", 44}, {"ping_host", "::1"}}}});
    EXPECT_TRUE(w.stats_overlay->isVisible());
    EXPECT_EQ(w.stats_overlay->pos(), QPoint(333, 44));
    EXPECT_EQ(w.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: ON");
    EXPECT_EQ(saved()["stats_overlay"],
              (Json{{"visible", true}, {"x", 333}, {"y", 44}, {"ping_host", "::1"}}));
}

TEST_F(SettingsDocument, ImportDropsKeysOutsideTheTable)
{
    start(Json::object());
    import_file("extra.json", R"({"theme_name": "Clean", "extra_key": [1, 2], "bg_alpha": 77})");
    EXPECT_EQ(fake_dialogs.log.back(), "information: Import Complete: Settings imported successfully.");
    EXPECT_EQ(window->appearance.theme_name, "Clean");
    const Json file = saved();
    EXPECT_FALSE(file.contains("extra_key"));
    EXPECT_EQ(file["bg_alpha"], 0);
    EXPECT_EQ(file, window->settings_document().settings);
}

TEST_F(SettingsDocument, RefusedImportChangesNothing)
{
    start(Json{{"theme_name", "Stealth"}, {"timer_minutes", 3}});
    const Json state = window->settings_document().collect_settings();
    const std::string file = test::read_text_file(settings_path());
    import_file("array.json", "[{\"theme_name\": \"Neon\"}]");
    import_file("typed.json", R"({"theme_name": "Neon", "timer_minutes": 5, "rgb_enabled": "off"})");
    EXPECT_EQ(fake_dialogs.boxes_shown(), 2);
    EXPECT_EQ(window->settings_document().collect_settings(), state);
    EXPECT_EQ(test::read_text_file(settings_path()), file);
}

TEST_F(SettingsDocument, ExportThenImportGivesTheSameStateAndDocument)
{
    const Json chosen = Json::parse(R"({
        "main_window_pos": [312, 208], "theme_name": "Pro Dark", "size_preset": "Large",
        "brand_image_opacity": 60, "use_solid_background": true, "solid_background_color": [12, 34, 56],
        "rgb_enabled": false, "lightweight_mode": false, "locked_position": true, "always_on_top": false,
        "recent_searches": ["rocket 4", "c4"], "notes_visible": true,
        "notes": [{"id": "note_1", "text": "Gr\u00fc\u00dfe \u2713", "x": 40, "y": 90}],
        "timer_minutes": 12, "timer_seconds": 30, "timer_remaining_seconds": 99,
        "stats_overlay": {"visible": true, "x": 150, "y": 160, "ping_host": "127.0.0.1"}})");
    const Json state = start(chosen).settings_document().collect_settings();
    fake_dialogs.next_save_path = QString::fromStdString(path_of("first.json"));
    window->export_settings();
    const std::string exported = test::read_text_file(folder.path() / "first.json");

    start(Json::object());
    import_file("first.json", exported);
    EXPECT_EQ(fake_dialogs.log.back(), "information: Import Complete: Settings imported successfully.");
    EXPECT_EQ(window->settings_document().collect_settings(), state);
    fake_dialogs.next_save_path = QString::fromStdString(path_of("second.json"));
    window->export_settings();
    EXPECT_EQ(test::read_text_file(folder.path() / "second.json"), exported);
}

}  // namespace
}  // namespace cw
