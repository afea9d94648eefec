// The Settings tab's controls, their first states and the help box, on a real main window.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/ping.h"
#include "overlays/stats_overlay.h"
#include "settings/settings_document.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/user_data_dir.h"
#include "settings/window_controls.h"
#include "style/tips_box.h"
#include "support/fake_dialogs.h"
#include "support/fake_ping.h"
#include "support/test_world.h"
#include "support/widget_states.h"

namespace cw {
namespace {

// Before the window exists: no settings file from an earlier test.
bool fresh_start()
{
    QFile::remove(SETTINGS_FILE());
    return true;
}

class SettingsTabTest : public ::testing::Test {
protected:
    bool started = fresh_start();
    test::TestWorld world;
    test::FakeDialogs& fake_dialogs = world.dialogs;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    // The widgets of one horizontal row of the tab, left to right.
    QList<QWidget*> row(int index) const
    {
        auto* layout = qobject_cast<QVBoxLayout*>(window.settings_tab->layout());
        auto* row_layout = qobject_cast<QHBoxLayout*>(layout->itemAt(index)->layout());
        QList<QWidget*> widgets;
        for (int i = 0; row_layout && i < row_layout->count(); ++i)
            if (QWidget* widget = row_layout->itemAt(i)->widget())
                widgets << widget;
        return widgets;
    }

    // A save replaces the settings file by a renamed new one, so its inode tells whether
    // anything was saved.
    static ino_t settings_file_inode()
    {
        struct stat status {};
        return ::stat(SETTINGS_FILE().toLocal8Bit().constData(), &status) == 0 ? status.st_ino : 0;
    }

    QString label_text(QWidget* widget) const
    {
        auto* label = qobject_cast<QLabel*>(widget);
        return label ? label->text() : QString();
    }
};

TEST_F(SettingsTabTest, RowsHoldTheControlsInOrder)
{
    auto* layout = qobject_cast<QVBoxLayout*>(window.settings_tab->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins(8, 8, 8, 8));
    EXPECT_EQ(layout->spacing(), 10);

    const QList<QWidget*> first = row(0);
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(label_text(first[0]), "Theme");
    EXPECT_EQ(first[1], window.settings_tab->theme_combo);
    EXPECT_EQ(label_text(first[2]), "Size");
    EXPECT_EQ(first[3], window.settings_tab->size_combo);
    EXPECT_EQ(row(1), (QList<QWidget*>{window.settings_tab->rgb_button, window.settings_tab->always_on_top_checkbox}));
    const QList<QWidget*> third = row(2);
    ASSERT_EQ(third.size(), 3);
    EXPECT_EQ(label_text(third[0]), "Background Opacity");
    EXPECT_EQ(third[1], window.settings_tab->bg_opacity_slider);
    EXPECT_EQ(third[2], window.settings_tab->bg_opacity_value);
    EXPECT_EQ(row(3), (QList<QWidget*>{window.settings_tab->solid_background_button,
                                        window.settings_tab->solid_background_color_button}));
    EXPECT_EQ(row(4), (QList<QWidget*>{window.settings_tab->export_button, window.settings_tab->import_button}));
    EXPECT_EQ(row(5), (QList<QWidget*>{window.settings_tab->stats_overlay_button}));
    EXPECT_EQ(row(6), (QList<QWidget*>{window.settings_tab->toggle_key_button}));
    for (int i : {0, 1, 2, 3, 4, 5, 6})
        EXPECT_EQ(qobject_cast<QHBoxLayout*>(layout->itemAt(i)->layout())->spacing(), 8) << i;

    auto* tips = qobject_cast<QTextBrowser*>(layout->itemAt(7)->widget());
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->isReadOnly());
    EXPECT_EQ(layout->itemAt(8)->spacerItem() != nullptr, true);
    EXPECT_EQ(layout->itemAt(9)->widget(), window.settings_tab->lightweight_toggle);
    EXPECT_EQ(layout->itemAt(10)->spacerItem() != nullptr, true);
}

TEST_F(SettingsTabTest, ControlsStartWithTheirListsAndLabels)
{
    const SettingsTab& tab = *window.settings_tab;
    // After the start-up restore of an empty document: the default theme and size.
    test::expect_lists({
        {tab.theme_combo, {"Neon", "Clean", "Stealth", "Pro Dark", "Tactical Green"}, 4},
        {tab.size_combo, {"Small", "Medium", "Large"}, 1},
    });
    test::expect_texts({
        {tab.always_on_top_checkbox, "Always On Top"},
        {tab.solid_background_color_button, "Pick Solid Color"},
        {tab.export_button, "Export Settings"},
        {tab.import_button, "Import Settings"},
    });
    EXPECT_EQ(tab.bg_opacity_slider->orientation(), Qt::Horizontal);
    test::expect_ranges({{tab.bg_opacity_slider, 20, 100, 100}});
}

TEST_F(SettingsTabTest, BuildingTheTabAloneRunsNoHandler)
{
    // A second tab on the same window shows the first states, before any restore.
    const auto before = window.settings_document().collect_settings();
    const ino_t file_before = settings_file_inode();
    ASSERT_NE(file_before, 0u);
    SettingsTab fresh(window.appearance, *window.stats_overlay, fake_dialogs, window);
    EXPECT_EQ(fresh.theme_combo->currentText(), "Neon");
    EXPECT_EQ(fresh.size_combo->currentText(), "Small");
    test::expect_texts({
        {fresh.rgb_button, "RGB Border: ON"},
        {fresh.bg_opacity_value, "100%"},
        {fresh.solid_background_button, "Solid Background: OFF"},
        {fresh.stats_overlay_button, "FPS / Ping Overlay: OFF"},
        {fresh.lightweight_toggle, "Lightweight Mode: OFF"},
    });
    EXPECT_TRUE(fresh.always_on_top_checkbox->isChecked());
    EXPECT_EQ(fresh.bg_opacity_slider->value(), 100);
    // The colour button shows the colour in force, black, from the start.
    EXPECT_EQ(fresh.solid_background_color_button->styleSheet(), solid_color_button_style(QColor(0, 0, 0)));
    EXPECT_EQ(fake_dialogs.log, QStringList());
    EXPECT_EQ(window.settings_document().collect_settings(), before);
    EXPECT_EQ(settings_file_inode(), file_before);
}

TEST_F(SettingsTabTest, TipsBoxListsTheProductControls)
{
    auto* tips = qobject_cast<QTextBrowser*>(
        qobject_cast<QVBoxLayout*>(window.settings_tab->layout())->itemAt(7)->widget());
    ASSERT_NE(tips, nullptr);
    const QString text = tips->toPlainText();
    const QStringList expected = {
        "Product Controls",
        "\u2022 Pin stops accidental dragging.",
        "\u2022 Default uses the built-in background image for the branded look.",
        "\u2022 Solid Background lets users swap to a plain color for cleaner readability.",
        "\u2022 Theme swaps the visual style instantly.",
        "\u2022 Size lets users switch between Small, Medium, and Large.",
        "\u2022 RGB Border can be turned on or off here.",
        "\u2022 Lightweight Mode removes the animated border and branded background for lower-end PCs.",
        "\u2022 FPS / Ping Overlay gives you a tiny draggable stats box while you play.",
        "\u2022 Export / Import lets customers back up their setup.",
        "\u2022 F10 still hides / unhides the main menu globally.",
        "\u2022 Toggle Key picks that key: F1 to F12, with Ctrl, Alt or Shift if you like.",
    };
    EXPECT_EQ(text.split(u'\n'), expected);
    const QString html = settings_tips_html();
    for (const char* lead : {"Pin", "Theme", "Size", "RGB Border", "Lightweight Mode", "FPS / Ping Overlay",
                             "Export / Import", "Toggle Key"})
        EXPECT_TRUE(html.contains(QStringLiteral("<b>%1</b> ").arg(QLatin1String(lead)))) << lead;
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Default")));
}

TEST_F(SettingsTabTest, HelpBoxShowsFifteenQuickControlsAndChangesNothing)
{
    const auto before = window.settings_document().collect_settings();
    const ino_t file_before = settings_file_inode();
    QTest::mouseClick(window.help_button, Qt::LeftButton);
    ASSERT_EQ(fake_dialogs.log.size(), 1);
    const QString prefix = QStringLiteral("information: Cinderwatch Help: ");
    ASSERT_TRUE(fake_dialogs.log[0].startsWith(prefix));
    const QStringList lines = fake_dialogs.log[0].mid(prefix.size()).split(u'\n');
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], "Quick Controls");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "\u2022 F10 hides / unhides the main menu globally.");
    EXPECT_EQ(lines[12], "\u2022 Eco Raid adds soft-side melee options like spears, metal pickaxe, machete, "
                         "longsword, and Eoka shell counts where supported.");
    EXPECT_EQ(lines[16], "\u2022 Custom crosshair works best with a transparent 125x125 PNG.");
    for (int i = 2; i < 17; ++i)
        EXPECT_TRUE(lines[i].startsWith("\u2022 ")) << i;
    EXPECT_EQ(window.settings_document().collect_settings(), before);
    EXPECT_EQ(settings_file_inode(), file_before);
}

TEST_F(SettingsTabTest, EachControlCallsItsOperation)
{
    window.settings_tab->theme_combo->setCurrentText("Clean");
    EXPECT_EQ(window.appearance.theme_name, "Clean");
    window.settings_tab->size_combo->setCurrentText("Small");
    EXPECT_EQ(window.size(), QSize(700, 560));
    window.settings_tab->bg_opacity_slider->setValue(42);
    EXPECT_EQ(window.appearance.brand_image_opacity, 42);
    EXPECT_EQ(window.settings_tab->bg_opacity_value->text(), "42%");
    QTest::mouseClick(window.settings_tab->rgb_button, Qt::LeftButton);
    EXPECT_FALSE(window.appearance.rgb_enabled);
    EXPECT_EQ(window.settings_tab->rgb_button->text(), "RGB Border: OFF");
    QTest::mouseClick(window.settings_tab->always_on_top_checkbox, Qt::LeftButton);
    EXPECT_FALSE(window.always_on_top);
    QTest::mouseClick(window.settings_tab->solid_background_button, Qt::LeftButton);
    EXPECT_TRUE(window.appearance.use_solid_background);
    fake_dialogs.next_color = QColor(200, 10, 10);
    QTest::mouseClick(window.settings_tab->solid_background_color_button, Qt::LeftButton);
    EXPECT_EQ(window.appearance.solid_background_color, QColor(200, 10, 10));
    QTest::mouseClick(window.settings_tab->stats_overlay_button, Qt::LeftButton);
    EXPECT_EQ(window.settings_tab->stats_overlay_button->text(), "FPS / Ping Overlay: ON");
    QTest::mouseClick(window.settings_tab->lightweight_toggle, Qt::LeftButton);
    EXPECT_TRUE(window.appearance.lightweight_mode);
    EXPECT_EQ(window.settings_tab->lightweight_toggle->text(), "Lightweight Mode: ON");
    QTest::mouseClick(window.settings_tab->export_button, Qt::LeftButton);
    QTest::mouseClick(window.settings_tab->import_button, Qt::LeftButton);
    EXPECT_EQ(fake_dialogs.log.mid(fake_dialogs.log.size() - 2),
              (QStringList{"save: Export Settings", "open: Import Settings"}));
    // Every change above was saved at once.
    EXPECT_EQ(load_settings(), window.settings_document().collect_settings());
}

// The Toggle Key row waits for the next key after a click: F1-F12 with any of Ctrl, Alt and
// Shift becomes the key, registered, named on the row, in the header and in the help, and
// saved; anything else leaves the key as it was, with a message where the player needs one.
TEST_F(SettingsTabTest, ToggleKeyRowTakesTheNextKeyPressedWhenTheSystemAgrees)
{
    SettingsTab& tab = *window.settings_tab;
    world.refused_keys = {"Shift+F2"};
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        const char* becomes;  // the key afterwards
        const char* message;  // the box shown; nullptr: none
    } presses[] = {
        {Qt::Key_F9, Qt::ControlModifier, "Ctrl+F9", nullptr},
        {Qt::Key_F4, Qt::AltModifier, "Ctrl+F9", "Alt+F4 closes the focused window: choose another key."},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+F9", "Choose one of F1 to F12, with Ctrl, Alt or Shift if you like."},
        {Qt::Key_Escape, Qt::NoModifier, "Ctrl+F9", nullptr},
        {Qt::Key_F2, Qt::ShiftModifier, "Ctrl+F9", "Shift+F2 is taken by another program: the key stays Ctrl+F9."},
        {Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "Ctrl+Alt+Shift+F12", nullptr},
    };
    for (const auto& p : presses) {
        const std::string context = p.becomes + std::string(" after key ") + std::to_string(p.key);
        fake_dialogs.log.clear();
        QTest::mouseClick(tab.toggle_key_button, Qt::LeftButton);
        EXPECT_EQ(tab.toggle_key_button->text(), "Press F1-F12 (Esc: keep the key)");
        QTest::keyClick(tab.toggle_key_button, p.key, p.held);
        const QString becomes = QString::fromLatin1(p.becomes);
        EXPECT_EQ(tab.toggle_key_button->text(), "Toggle Key: " + becomes) << context;
        EXPECT_EQ(window.hide_button->text(), "Hide / Unhide (" + becomes + ")") << context;
        EXPECT_TRUE(help_text(tab.toggle_key()).contains(becomes + " hides / unhides")) << context;
        EXPECT_EQ(load_settings()["toggle_key"], p.becomes) << context;
        ASSERT_EQ(fake_dialogs.log.size(), p.message ? 1 : 0) << context;
        if (p.message) {
            EXPECT_TRUE(fake_dialogs.log[0].endsWith(QString::fromLatin1(p.message))) << fake_dialogs.log[0].toStdString();
        }
    }
    EXPECT_EQ(world.registered_keys, (std::vector<std::string>{"F10", "Ctrl+F9", "Ctrl+Alt+Shift+F12"}));
}

TEST_F(SettingsTabTest, TheStoredToggleKeyIsRegisteredAtTheStartAndUnreadableTextIsF10)
{
    for (const auto& [stored, expected] : {std::pair{"Alt+F7", "Alt+F7"}, std::pair{"Ctrl+X", "F10"}}) {
        auto document = window.settings_document().collect_settings();
        document["toggle_key"] = stored;
        save_settings(document, *world.file_ops);
        test::TestWorld later_world;
        CrosshairOverlay later_overlay;
        App later(later_overlay, later_world.outside());
        EXPECT_EQ(later_world.registered_keys, std::vector<std::string>{expected}) << stored;
        EXPECT_EQ(later.hide_button->text(), QStringLiteral("Hide / Unhide (%1)").arg(QLatin1String(expected)));
    }
}

}  // namespace
}  // namespace cw
