#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "settings/settings_document.h"
#include "settings/settings_values.h"
#include "settings/user_data_dir.h"
#include "support/fake_dialogs.h"
#include "support/key_names.h"
#include "support/save_counter.h"
#include "support/test_world.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

const std::vector<std::string> crosshair_keys = {
    "crosshair_enabled",     "crosshair_style",       "crosshair_color",         "crosshair_mode",
    "custom_crosshair_path", "custom_crosshair_size", "custom_crosshair_opacity"};

QString stored_image_path()
{
    return QDir(CUSTOM_CROSSHAIR_DIR()).filePath(QStringLiteral("custom_crosshair.png"));
}

// The crosshair's keys of a collected document, in the order they were written.
Json crosshair_part(const Json& document)
{
    Json part = Json::object();
    for (const auto& [key, value] : document.items())
        if (std::find(crosshair_keys.begin(), crosshair_keys.end(), key) != crosshair_keys.end())
            part[key] = value;
    return part;
}

class CrosshairSettings : public ::testing::Test {
protected:
    test::TestWorld world;
    test::FakeDialogs& dialogs = world.dialogs;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};
    test::SaveCounter saves;

    void SetUp() override
    {
        QImage image(48, 24, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(stored_image_path(), "PNG"));
    }
    void TearDown() override { QFile::remove(stored_image_path()); }

    void restore(const Json& document)
    {
        window.settings_document().settings = document;
        saves.reset();
        window.settings_document().restore_settings();
    }
};

TEST_F(CrosshairSettings, KeysAreWrittenInTheOrderOfTheKeyTable)
{
    const Json document = window.settings_document().collect_settings();
    std::vector<std::string> written;
    for (const auto& [key, value] : document.items())
        written.push_back(key);
    const auto first = std::find(written.begin(), written.end(), crosshair_keys.front());
    ASSERT_GE(written.end() - first, 7);
    EXPECT_EQ(std::vector<std::string>(first, first + 7), crosshair_keys);

    std::vector<std::string> table_order;
    for (const std::string& key : test::setting_key_names())
        if (std::find(written.begin(), written.end(), key) != written.end())
            table_order.push_back(key);
    EXPECT_EQ(written, table_order);
}

TEST_F(CrosshairSettings, UnknownStoredStyleReachesTheOverlayAndIsSavedBack)
{
    restore(Json::parse(R"({"crosshair_enabled": true, "crosshair_style": 9})"));
    EXPECT_EQ(overlay.crosshair_style, 9);
    EXPECT_EQ(window.settings_document().collect_settings()["crosshair_style"], 9);
}

TEST_F(CrosshairSettings, StoredValuesReachTheOverlayAndTheTabWithOneSave)
{
    restore(Json::parse(R"({"crosshair_enabled": true, "crosshair_style": 1,
        "crosshair_color": [10, 20, 30, 99], "custom_crosshair_size": 300,
        "custom_crosshair_opacity": 10})"));
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(window.crosshair_tab->crosshair_button->text(), "Crosshair: ON");
    EXPECT_EQ(window.crosshair_tab->crosshair_style_combo->currentIndex(), 1);
    EXPECT_EQ(overlay.crosshair_style, 1);
    EXPECT_EQ(overlay.crosshair_color, QColor(10, 20, 30, 235));
    // The sliders rest at their ends; the labels show the stored numbers, the overlay its limits.
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_size_slider->value(), 125);
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_size_value->text(), "300");
    EXPECT_EQ(overlay.custom_crosshair_size, 256);
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_opacity_slider->value(), 25);
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_opacity_value->text(), "10");
    EXPECT_EQ(overlay.custom_crosshair_opacity, 25);
    EXPECT_EQ(saves.count(), 1);

    // A size inside the slider's range moves the slider too.
    restore(Json::parse(R"({"custom_crosshair_size": 20})"));
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_size_slider->value(), 32);
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_size_value->text(), "20");
    EXPECT_EQ(overlay.custom_crosshair_size, 20);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(window.crosshair_tab->crosshair_button->text(), "Crosshair: OFF");
}

TEST_F(CrosshairSettings, AStoredCustomImageIsLoadedAndShown)
{
    const Json document = {{"crosshair_mode", "custom"},
                           {"custom_crosshair_path", stored_image_path().toStdString()},
                           {"crosshair_style", 2}};
    restore(document);
    EXPECT_EQ(overlay.crosshair_mode, "custom");
    EXPECT_EQ(overlay.custom_crosshair_pixmap.size(), QSize(48, 24));
    EXPECT_EQ(window.crosshair_tab->crosshair_mode_combo->currentIndex(), 1);
    EXPECT_EQ(window.crosshair_tab->crosshair_style_combo->currentIndex(), 2);
    EXPECT_EQ(window.crosshair_tab->custom_crosshair_path_label->text(), "Custom crosshair: " + stored_image_path());
    EXPECT_EQ(dialogs.boxes_shown(), 0);

    const Json collected = crosshair_part(window.settings_document().collect_settings());
    EXPECT_EQ(collected["crosshair_mode"], "custom");
    EXPECT_EQ(collected["custom_crosshair_path"], stored_image_path().toStdString());
    EXPECT_EQ(collected["crosshair_style"], 2);
}

TEST_F(CrosshairSettings, ACollectedDocumentRestoresTheSameState)
{
    dialogs.next_open_path = stored_image_path();
    window.crosshair_tab->upload_custom_crosshair();
    window.crosshair_tab->custom_crosshair_size_slider->setValue(90);
    window.crosshair_tab->custom_crosshair_opacity_slider->setValue(140);
    overlay.set_crosshair_color(QColor(1, 200, 3));
    window.crosshair_tab->toggle_crosshair();
    const Json first = window.settings_document().collect_settings();

    CrosshairOverlay other_overlay;
    App other{other_overlay, world.outside()};
    other.settings_document().settings = first;
    other.settings_document().restore_settings();
    EXPECT_EQ(crosshair_part(other.settings_document().collect_settings()).dump(), crosshair_part(first).dump());
    EXPECT_TRUE(other_overlay.isVisible());
    EXPECT_EQ(other_overlay.crosshair_mode, "custom");
}

}  // namespace
}  // namespace cw
