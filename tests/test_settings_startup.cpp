// The settings document at start-up and while the window runs: what a start does with the
// file it finds, the keys of the window's own state, and when saves happen.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/app.h"
#include "calc/resource_folder.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_document.h"
#include "settings/settings_format.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/settings_values.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/key_names.h"
#include "support/settings_faults.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class SettingsStartup : public ::testing::Test {
protected:
    fs::path folder = fs::path(USER_DATA_DIR().toStdString());
    fs::path file = fs::path(SETTINGS_FILE().toStdString());
    test::FaultyFileOps counting_ops;
    test::TestWorld world;
    CrosshairOverlay overlay;
    std::unique_ptr<App> window;

    void SetUp() override
    {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file())
                fs::remove(entry.path());
        }
        world.file_ops = &counting_ops;
    }
    void TearDown() override { window.reset(); }

    void start(const std::string& file_content)
    {
        test::write_text_file(file, file_content);
        window = std::make_unique<App>(overlay, world.outside());
    }
    void start(const Json& document) { start(format_settings_document(document)); }

    Json saved() const { return read_settings_file(file).document; }

    std::vector<fs::path> kept_files() const
    {
        std::vector<fs::path> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("overlay_settings.corrupt-", 0) == 0)
                kept.push_back(entry.path());
        }
        return kept;
    }
};

TEST_F(SettingsStartup, UnusableFileIsKeptAndReplacedByDefaults)
{
    for (const std::string content : {"[]", "null", "{\"theme_name\": \"Neon\",", "\xEF\xBB\xBF{\"theme_name\": \"Neon\"}"}) {
        SCOPED_TRACE(content);
        SetUp();
        ::testing::internal::CaptureStdout();
        start(content);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("overlay_settings.corrupt-"), std::string::npos) << output;

        const Json document = saved();
        EXPECT_EQ(document.value("theme_name", ""), "Tactical Green");
        EXPECT_EQ(document.value("size_preset", ""), "Medium");
        EXPECT_EQ(document.value("always_on_top", false), true);
        const std::vector<fs::path> kept = kept_files();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(test::read_text_file(kept[0]), content);
        window.reset();
    }
}

TEST_F(SettingsStartup, StartWritesOnceWhateverTheRestoreSets)
{
    Json document = Json::object();
    document["theme_name"] = "Neon";
    document["size_preset"] = "Large";
    document["brand_image_opacity"] = 40;
    document["always_on_top"] = false;
    document["lightweight_mode"] = true;
    start(document);
    // Every control the restore set asked for a save; only the restore's own one happened.
    EXPECT_EQ(counting_ops.replaces, 1);
    EXPECT_TRUE(kept_files().empty());
    EXPECT_FALSE(window->settings_document().is_restoring());
}

TEST_F(SettingsStartup, WindowStateIsRestoredAndCollectedInKeyTableOrder)
{
    Json document = Json::object();
    document["main_window_pos"] = {140, 90};
    document["theme_name"] = "Neon";
    document["size_preset"] = "Large";
    document["brand_image_opacity"] = 55;
    document["use_solid_background"] = true;
    document["solid_background_color"] = {10, 20, 30};
    document["rgb_enabled"] = false;
    document["lightweight_mode"] = true;
    document["locked_position"] = true;
    document["always_on_top"] = false;
    start(document);

    EXPECT_EQ(window->pos(), QPoint(140, 90));
    EXPECT_EQ(window->settings_tab->theme_combo->currentText(), "Neon");
    EXPECT_EQ(window->settings_tab->size_combo->currentText(), "Large");
    EXPECT_EQ(window->size(), QSize(980, 800));
    EXPECT_EQ(window->settings_tab->bg_opacity_slider->value(), 55);
    EXPECT_EQ(window->settings_tab->bg_opacity_value->text(), "55%");
    EXPECT_EQ(window->appearance.bg_alpha, 0);
    EXPECT_TRUE(window->appearance.use_solid_background);
    EXPECT_EQ(window->appearance.solid_background_color, QColor(10, 20, 30));
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_EQ(window->settings_tab->lightweight_toggle->text(), "Lightweight Mode: ON");
    EXPECT_FALSE(window->rgb_timer->isActive());
    EXPECT_NEAR(window->windowOpacity(), 0.985, 1.0 / 255);
    EXPECT_EQ(window->pin_button->text(), "Pin: ON");
    EXPECT_FALSE(window->settings_tab->always_on_top_checkbox->isChecked());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    const Json collected = window->settings_document().collect_settings();
    for (const auto& [key, value] : document.items())
        EXPECT_EQ(collected.at(key), value) << key;
    EXPECT_EQ(collected.at("bg_alpha"), 0);
    EXPECT_EQ(collected.at("brand_image_scale"), 100);
    EXPECT_EQ(collected.at("brand_image_path"), resource_path("background.png"));
    // The members come in the order of the key table, whichever keys are collected so far.
    const std::vector<std::string> names = test::setting_key_names();
    std::vector<std::size_t> positions;
    for (const auto& [key, value] : collected.items()) {
        const auto found = std::find(names.begin(), names.end(), key);
        ASSERT_NE(found, names.end()) << key;
        positions.push_back(static_cast<std::size_t>(found - names.begin()));
    }
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(saved(), window->settings_document().settings);
}

TEST_F(SettingsStartup, RgbBorderRunsOnlyOutsideLightweightMode)
{
    start(Json{{"rgb_enabled", true}, {"lightweight_mode", true}});
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_FALSE(window->rgb_timer->isActive());
    window.reset();
    start(Json{{"rgb_enabled", true}, {"lightweight_mode", false}});
    EXPECT_EQ(window->settings_tab->rgb_button->text(), "RGB Border: ON");
    EXPECT_TRUE(window->rgb_timer->isActive());
    EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
}

TEST_F(SettingsStartup, NamesTheListsDoNotHoldAreKeptAndSavedBack)
{
    start(Json{{"theme_name", "Plasma"}, {"size_preset", "Huge"}, {"main_window_pos", {1, 2, 3}}});
    EXPECT_EQ(window->settings_tab->theme_combo->currentText(), "Neon");
    EXPECT_EQ(window->settings_tab->size_combo->currentText(), "Small");
    EXPECT_EQ(window->size(), QSize(820, 690));
    EXPECT_EQ(window->pos(), QPoint(300, 200));
    EXPECT_EQ(saved().at("theme_name"), "Plasma");
    EXPECT_EQ(saved().at("size_preset"), "Huge");
}

TEST_F(SettingsStartup, OpacityOutsideTheSliderRangeIsShownAsStored)
{
    // 150 limits to 100, where the slider already is, so its handler does not run.
    start(Json{{"brand_image_opacity", 150}});
    EXPECT_EQ(window->settings_tab->bg_opacity_slider->value(), 100);
    EXPECT_EQ(window->settings_tab->bg_opacity_value->text(), "150%");
    window.reset();
    start(Json{{"brand_image_opacity", 5}});
    EXPECT_EQ(window->settings_tab->bg_opacity_slider->value(), 20);
    EXPECT_EQ(window->appearance.brand_image_opacity, 20);
    EXPECT_EQ(window->settings_tab->bg_opacity_value->text(), "20%");
}

TEST_F(SettingsStartup, ValuesOfTheWrongKindFallBackForTheirKeyAlone)
{
    start(Json{{"theme_name", 7},
               {"always_on_top", "no"},
               {"use_solid_background", "yes"},
               {"solid_background_color", {"a", 1, 2}},
               {"locked_position", true}});
    EXPECT_EQ(window->appearance.theme_name, "Tactical Green");
    EXPECT_TRUE(window->always_on_top);
    EXPECT_TRUE(window->appearance.use_solid_background);  // its truth value is used
    EXPECT_EQ(window->appearance.solid_background_color, QColor(0, 0, 0));
    EXPECT_TRUE(window->locked_position);
}

TEST_F(SettingsStartup, NonAsciiTextIsStoredAsUtf8)
{
    start(Json{{"theme_name", "N\u00e9on \u706b"}});
    const std::string bytes = test::read_text_file(file);
    EXPECT_NE(bytes.find("\"theme_name\": \"N\xC3\xA9on \xE7\x81\xAB\""), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("\\u"), std::string::npos);
}

TEST_F(SettingsStartup, SavesFollowReleasesAndStopAfterTheClose)
{
    start(Json::object());
    EXPECT_TRUE(window->autosave_timer->isActive());
    EXPECT_EQ(window->autosave_timer->interval(), 3000);
    const int after_start = counting_ops.replaces;
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(400, 400));
    EXPECT_EQ(counting_ops.replaces, after_start + 1);

    // A restore writes once, at its end, whatever the handlers of the widgets it sets ask for.
    window->settings_document().settings = Json{{"filter_base", false}, {"theme_name", "Neon"}, {"amount_value", 4}};
    window->settings_document().restore_settings();
    EXPECT_FALSE(window->settings_document().is_restoring());
    EXPECT_EQ(counting_ops.replaces, after_start + 2);

    window->show();
    window->move(211, 122);
    window->close();
    EXPECT_EQ(counting_ops.replaces, after_start + 3);
    EXPECT_EQ(saved().at("main_window_pos"), Json({211, 122}));
    window->move(5, 5);
    window->persist_settings();
    EXPECT_EQ(counting_ops.replaces, after_start + 3);
    EXPECT_FALSE(window->autosave_timer->isActive());
}

TEST_F(SettingsStartup, FailedSaveKeepsTheFileAndTheInMemoryDocumentIsUpdated)
{
    start(Json{{"theme_name", "Neon"}});
    const std::string before = test::read_text_file(file);
    counting_ops.fail({test::SaveStep::replace}, std::errc::device_or_resource_busy);
    window->move(33, 44);
    ::testing::internal::CaptureStdout();
    window->persist_settings();
    const std::string output = ::testing::internal::GetCapturedStdout();
    counting_ops.fail({});
    EXPECT_EQ(output.rfind("Could not save settings: ", 0), 0u);
    EXPECT_EQ(test::read_text_file(file), before);
    EXPECT_EQ(window->settings_document().settings.at("main_window_pos"), Json({33, 44}));
    EXPECT_TRUE(test::temp_files_in(folder).empty());
}

}  // namespace
}  // namespace cw
