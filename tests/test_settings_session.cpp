// One session of a player driving the real widgets, the main window closed, and the program
// started again: every choice comes back.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "app/search_tab.h"
#include "calc/resource_folder.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/crosshair_tab.h"
#include "overlays/notes_tab.h"
#include "overlays/ping.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "overlays/timer_tab.h"
#include "settings/settings_document.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/user_data_dir.h"
#include "support/data_fixture.h"
#include "support/fake_dialogs.h"
#include "support/fake_ping.h"
#include "support/test_world.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void type_into(QWidget* widget, const QString& text)
{
    QTest::keyClicks(widget, text);
}

// Everything the player touches, set through the widgets and their handlers.
void play_a_session(App& w, test::FakeDialogs& dialogs, const QString& crosshair_picture)
{
    w.tabs->setCurrentWidget(w.search_tab);
    for (const QString& search : {QStringLiteral("rocket 4"), QStringLiteral("c4")}) {
        w.search_tab->input->clear();
        type_into(w.search_tab->input, search);
        click(w.search_tab->search_now_button);
    }
    click(w.search_tab->filter_base);
    click(w.search_tab->filter_damage);
    click(w.search_tab->cheapest_allow_hv);
    click(w.search_tab->eco_raid_enabled);
    w.search_tab->amount_input->setValue(7);

    w.tabs->setCurrentWidget(w.settings_tab);
    w.settings_tab->theme_combo->setCurrentText(QStringLiteral("Stealth"));
    w.settings_tab->size_combo->setCurrentText(QStringLiteral("Large"));
    w.settings_tab->bg_opacity_slider->setValue(55);
    click(w.settings_tab->solid_background_button);
    dialogs.next_color = QColor(10, 200, 30);
    click(w.settings_tab->solid_background_color_button);
    click(w.settings_tab->rgb_button);
    click(w.settings_tab->always_on_top_checkbox);
    click(w.settings_tab->stats_overlay_button);
    click(w.pin_button);

    w.tabs->setCurrentWidget(w.crosshair_tab);
    click(w.crosshair_tab->crosshair_button);
    w.crosshair_tab->crosshair_style_combo->setCurrentIndex(1);
    dialogs.next_color = QColor(0, 255, 128);
    click(w.crosshair_tab->crosshair_color_button);
    w.crosshair_tab->custom_crosshair_size_slider->setValue(80);
    w.crosshair_tab->custom_crosshair_opacity_slider->setValue(200);
    dialogs.next_open_path = crosshair_picture;
    click(w.crosshair_tab->upload_crosshair_button);
    w.crosshair_tab->crosshair_screen_combo->setCurrentIndex(1);
    emit w.crosshair_tab->crosshair_screen_combo->activated(1);
    w.crosshair_tab->crosshair_offset_x_input->setValue(10);
    w.crosshair_tab->crosshair_offset_y_input->setValue(-5);

    w.tabs->setCurrentWidget(w.notes_tab);
    click(w.notes_tab->add_note_button);
    click(w.notes_tab->add_note_button);
    type_into(w.notes_tab->notes()[0].second->editor, QStringLiteral("meet at oil rig"));
    QTest::keyClick(w.notes_tab->notes()[0].second->editor, Qt::Key_Return);
    type_into(w.notes_tab->notes()[0].second->editor, QStringLiteral("4 rockets"));
    w.notes_tab->notes()[1].second->move(610, 75);

    w.tabs->setCurrentWidget(w.timer_tab);
    w.timer_tab->timer_minutes_input->setValue(12);
    w.timer_tab->timer_seconds_input->setValue(30);
    click(w.timer_tab->timer_start_button);
    w.timer_tab->tick_timer();
    w.timer_tab->tick_timer();

    w.stats_overlay->move(222, 111);
    w.move(420, 260);
    w.tabs->setCurrentWidget(w.search_tab);
    w.search_tab->input->clear();
    type_into(w.search_tab->input, QStringLiteral("  sheet metal door  "));
}

TEST(SettingsSession, ClosingAndStartingAgainRestoresEveryChoice)
{
    // Real game data, so that the searches find items and are kept in the recent list.
    test::load_shipped_data();
    test::TestWorld world;
    test::TempFolder folder;
    std::error_code ignored;
    fs::remove(fs::path(SETTINGS_FILE().toStdString()), ignored);
    const QString picture = QString::fromStdString((folder.path() / "mark.png").string());
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 160));
    ASSERT_TRUE(image.save(picture, "PNG"));

    Json chosen;
    {
        CrosshairOverlay overlay;
        App first(overlay, world.outside());
        first.show();
        play_a_session(first, world.dialogs, picture);
        chosen = first.settings_document().collect_settings();
        first.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The session reached every part of the document.
    EXPECT_EQ(chosen["recent_searches"], Json::array({"c4", "rocket 4"}));
    EXPECT_EQ(chosen["filter_base"], false);
    EXPECT_EQ(chosen["eco_raid_enabled"], true);
    EXPECT_EQ(chosen["amount_value"], 7);
    EXPECT_EQ(chosen["theme_name"], "Stealth");
    EXPECT_EQ(chosen["size_preset"], "Large");
    EXPECT_EQ(chosen["brand_image_opacity"], 55);
    EXPECT_EQ(chosen["use_solid_background"], true);
    EXPECT_EQ(chosen["solid_background_color"], Json::array({10, 200, 30}));
    EXPECT_EQ(chosen["rgb_enabled"], false);
    EXPECT_EQ(chosen["always_on_top"], false);
    EXPECT_EQ(chosen["locked_position"], true);
    EXPECT_EQ(chosen["crosshair_enabled"], true);
    EXPECT_EQ(chosen["crosshair_color"], Json::array({0, 255, 128, 235}));
    EXPECT_EQ(chosen["crosshair_mode"], "custom");
    EXPECT_EQ(chosen["custom_crosshair_size"], 80);
    EXPECT_EQ(chosen["custom_crosshair_opacity"], 200);
    EXPECT_EQ(chosen["crosshair_screen"], QGuiApplication::screens()[0]->name().toStdString());
    EXPECT_EQ(chosen["crosshair_screen_index"], 0);
    EXPECT_EQ(chosen["crosshair_offset_x"], 10);
    EXPECT_EQ(chosen["crosshair_offset_y"], -5);
    EXPECT_EQ(chosen["notes"].size(), 2u);
    EXPECT_EQ(chosen["notes_visible"], true);
    EXPECT_EQ(chosen["timer_remaining_seconds"], 748);
    EXPECT_EQ(chosen["search_text"], "sheet metal door");
    EXPECT_EQ(chosen["main_window_pos"], Json::array({420, 260}));
    EXPECT_EQ(chosen["stats_overlay"]["visible"], true);
    // The close wrote exactly what was chosen.
    EXPECT_EQ(load_settings(), chosen);

    CrosshairOverlay overlay;
    App second(overlay, world.outside());
    EXPECT_EQ(second.settings_document().collect_settings(), chosen);
    EXPECT_EQ(second.pos(), QPoint(420, 260));
    EXPECT_EQ(second.size(), QSize(980, 800));
    EXPECT_EQ(second.settings_tab->theme_combo->currentText(), "Stealth");
    EXPECT_EQ(second.settings_tab->size_combo->currentText(), "Large");
    EXPECT_EQ(second.settings_tab->bg_opacity_slider->value(), 55);
    EXPECT_EQ(second.settings_tab->bg_opacity_value->text(), "55%");
    EXPECT_EQ(second.settings_tab->solid_background_button->text(), "Solid Background: ON");
    EXPECT_EQ(second.settings_tab->rgb_button->text(), "RGB Border: OFF");
    EXPECT_FALSE(second.rgb_timer->isActive());
    EXPECT_FALSE(second.settings_tab->always_on_top_checkbox->isChecked());
    EXPECT_FALSE(second.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(second.pin_button->text(), "Pin: ON");
    EXPECT_FALSE(second.search_tab->filter_base->isChecked());
    EXPECT_FALSE(second.search_tab->filter_damage->isChecked());
    EXPECT_TRUE(second.search_tab->filter_direct->isChecked());
    EXPECT_TRUE(second.search_tab->cheapest_allow_hv->isChecked());
    EXPECT_EQ(second.search_tab->amount_input->value(), 7);
    EXPECT_EQ(second.search_tab->recent_combo->count(), 2);
    EXPECT_EQ(second.search_tab->input->text(), "sheet metal door");
    EXPECT_TRUE(overlay.enabled);
    EXPECT_EQ(second.crosshair_tab->crosshair_button->text(), "Crosshair: ON");
    EXPECT_EQ(second.crosshair_tab->crosshair_mode_combo->currentIndex(), 1);
    EXPECT_FALSE(overlay.custom_crosshair_pixmap.isNull());
    EXPECT_EQ(second.crosshair_tab->custom_crosshair_size_value->text(), "80");
    EXPECT_EQ(second.crosshair_tab->custom_crosshair_opacity_slider->value(), 200);
    EXPECT_EQ(second.crosshair_tab->crosshair_screen_combo->currentIndex(), 1);
    EXPECT_EQ(second.crosshair_tab->crosshair_offset_x_input->value(), 10);
    EXPECT_EQ(second.crosshair_tab->crosshair_offset_y_input->value(), -5);
    EXPECT_EQ(overlay.crosshair_offset_x, 10);
    EXPECT_EQ(overlay.crosshair_offset_y, -5);
    EXPECT_TRUE(second.stats_overlay->isVisible());
    EXPECT_EQ(second.stats_overlay->pos(), QPoint(222, 111));
    EXPECT_EQ(second.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: ON");
    ASSERT_EQ(second.notes_tab->notes().size(), 2u);
    EXPECT_EQ(second.notes_tab->notes()[0].second->editor->toPlainText(), "meet at oil rig\n4 rockets");
    EXPECT_EQ(second.notes_tab->notes()[1].second->pos(), QPoint(610, 75));
    EXPECT_TRUE(second.notes_tab->notes()[0].second->isVisible());
    EXPECT_EQ(second.notes_tab->notes_button->text(), "Notes: ON");
    EXPECT_EQ(second.timer_tab->timer_minutes_input->value(), 12);
    EXPECT_EQ(second.timer_tab->timer_seconds_input->value(), 30);
    EXPECT_FALSE(second.timer_tab->timer_running());
    EXPECT_EQ(second.timer_tab->timer_display->text(), "12:28");
    EXPECT_EQ(second.timer_tab->timer_status->text(), "Paused");
}

// A file the program wrote before the crosshair's screen and offset were kept: every value
// comes back as it was, in its place, and the new keys follow with their defaults.
TEST(SettingsSession, AFileWrittenBeforeTheNewKeysLoadsAndSavesAsItWas)
{
    test::TestWorld world;
    Json before = Json::parse(test::read_text_file(test::fixture_path("settings") / "written_before_screen_choice.json"));
    // Every save names the shipped brand image of the install doing the saving.
    before["brand_image_path"] = resource_path("background.png");
    test::write_text_file(fs::path(SETTINGS_FILE().toStdString()), before.dump(2));

    CrosshairOverlay overlay;
    App window(overlay, world.outside());
    window.persist_settings();
    const Json saved = load_settings();
    ASSERT_GE(saved.size(), before.size());
    auto entry = saved.begin();
    for (const auto& [key, value] : before.items()) {
        EXPECT_EQ(entry.key(), key);
        EXPECT_EQ(entry.value(), value) << key;
        ++entry;
    }
    const Json added = {{"crosshair_screen", ""},
                        {"crosshair_screen_index", -1},
                        {"crosshair_offset_x", 0},
                        {"crosshair_offset_y", 0},
                        {"toggle_key", "F10"}};
    for (const auto& [key, value] : added.items()) {
        ASSERT_NE(entry, saved.end()) << key;
        EXPECT_EQ(entry.key(), key);
        EXPECT_EQ(entry.value(), value) << key;
        ++entry;
    }
    EXPECT_EQ(entry, saved.end());
    EXPECT_EQ(overlay.target_screen(), QGuiApplication::primaryScreen());
}

}  // namespace
}  // namespace cw
