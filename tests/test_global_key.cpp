#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

#include "app/app.h"
#include "app/global_hotkey.h"
#include "app/global_toggle_key.h"
#include "app/hotkey_filter.h"
#include "app/tray_notifier.h"
#include "app/window_recall.h"
#include "overlays/crosshair_overlay.h"
#include "settings/settings_document.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

TEST(HotkeyFilter, TogglesOnlyForTheF10HotKeyMessage)
{
    HotkeyBridge bridge;
    WindowsHotkeyFilter filter(bridge);
    QSignalSpy toggles(&bridge, &HotkeyBridge::toggle_requested);

    const struct {
        const char* event_type;
        std::uint32_t message;
        std::uintptr_t wparam;
        bool handled;
    } cases[] = {
        {"windows_generic_MSG", 786, 1, true},
        {"windows_generic_MSG", 786, 2, false},     // another hot key's id
        {"windows_generic_MSG", 0x0100, 1, false},  // WM_KEYDOWN
        {"windows_generic_MSG", 0x0312 + 1, 1, false},
        {"windows_dispatcher_MSG", 786, 1, false},
        {"xcb_generic_event_t", 786, 1, false},
    };
    for (const auto& c : cases) {
        NativeMessage record{c.message, c.wparam};
        qintptr result = 42;
        toggles.clear();
        EXPECT_EQ(filter.nativeEventFilter(c.event_type, &record, &result), c.handled)
            << c.event_type << " " << c.message << " " << c.wparam;
        EXPECT_EQ(toggles.count(), c.handled ? 1 : 0);
        EXPECT_EQ(result, c.handled ? 0 : 42);
    }
    // A message that cannot be read is passed on.
    EXPECT_FALSE(filter.nativeEventFilter("windows_generic_MSG", nullptr, nullptr));
    EXPECT_EQ(toggles.count(), 0);
}

TEST(HotkeyFilter, EveryRepeatOfTheKeyToggles)
{
    HotkeyBridge bridge;
    WindowsHotkeyFilter filter(bridge);
    QSignalSpy toggles(&bridge, &HotkeyBridge::toggle_requested);
    NativeMessage record{HOTKEY_MESSAGE, HOTKEY_ID};
    for (int i = 0; i < 3; ++i)
        filter.nativeEventFilter("windows_generic_MSG", &record, nullptr);
    EXPECT_EQ(toggles.count(), 3);
}

TEST(GlobalKey, ThisPlatformRegistersNothing)
{
    ASSERT_FALSE(global_hotkey_supported());
    EXPECT_FALSE(register_global_f10());
    EXPECT_FALSE(GlobalToggleKey::supported());
    HotkeyBridge bridge;
    GlobalToggleKey key(*QCoreApplication::instance(), bridge);
    EXPECT_FALSE(key.set_key(DEFAULT_TOGGLE_KEY));
    EXPECT_FALSE(key.registered());
    unregister_global_f10();  // harmless
}

TEST(GlobalKey, TheFailureLineNamesTheKey)
{
    EXPECT_EQ(toggle_key_failure_line(DEFAULT_TOGGLE_KEY), "Warning: Could not register global F10 hotkey.");
    EXPECT_EQ(toggle_key_failure_line(ToggleKey{9, true}), "Warning: Could not register global Ctrl+F9 hotkey.");
}

class Recall : public ::testing::Test {
protected:
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};

    void finish_fade()
    {
        QSignalSpy finished(window.fade_anim, &QPropertyAnimation::finished);
        if (window.fade_anim->state() == QAbstractAnimation::Running) {
            ASSERT_TRUE(finished.wait(2000));
        }
    }
    void show_window()
    {
        window.show();
        finish_fade();
        ASSERT_TRUE(window.isVisible());
    }
};

TEST_F(Recall, TrayIconClickAndMenuBringTheHiddenWindowBack)
{
    auto* recall = new WindowRecall(window, true);
    ASSERT_EQ(recall->mode(), WindowRecall::Mode::tray_icon);
    ASSERT_NE(recall->tray_icon(), nullptr);
    EXPECT_FALSE(recall->tray_icon()->icon().isNull());
    EXPECT_EQ(recall->restore_button(), nullptr);
    ASSERT_NE(recall->tray_icon()->contextMenu(), nullptr);
    const auto actions = recall->tray_icon()->contextMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "Show / Hide");
    EXPECT_EQ(actions[1]->text(), "Quit");

    show_window();
    QTest::mouseClick(window.hide_button, Qt::LeftButton);
    finish_fade();
    ASSERT_FALSE(window.isVisible());

    emit recall->tray_icon()->activated(QSystemTrayIcon::Context);  // opens the menu, no toggle
    EXPECT_FALSE(window.isVisible());
    emit recall->tray_icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window.isVisible());
    finish_fade();

    recall->show_hide_action()->trigger();
    finish_fade();
    EXPECT_FALSE(window.isVisible());
    recall->show_hide_action()->trigger();
    EXPECT_TRUE(window.isVisible());
    finish_fade();
}

TEST_F(Recall, TrayQuitClosesTheWindowWithItsFinalSave)
{
    auto* recall = new WindowRecall(window, true);
    show_window();
    QTest::mouseClick(window.hide_button, Qt::LeftButton);
    finish_fade();
    // quit() only takes effect inside an event loop; the close is what matters here.
    recall->quit_action()->trigger();
    EXPECT_TRUE(window.settings_document().is_closing());
}

TEST_F(Recall, WithoutATrayTheHiddenWindowLeavesARestoreButton)
{
    auto* recall = new WindowRecall(window, false);
    ASSERT_EQ(recall->mode(), WindowRecall::Mode::restore_button);
    EXPECT_EQ(recall->tray_icon(), nullptr);
    QPushButton* button = recall->restore_button();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(button->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    show_window();
    QTest::mouseClick(window.hide_button, Qt::LeftButton);
    finish_fade();
    ASSERT_FALSE(window.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 1000);
    EXPECT_EQ(button->pos(), window.pos() + QPoint(18, 18));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(button->isVisible());
    finish_fade();

    // Re-applying the window flags hides and shows at once: no button flashes up.
    window.update_window_flags();
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isVisible());

    window.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(button->isVisible());
}

// A message goes through the tray icon the window has, else through one of the notifier's
// own while the message shows, and nowhere without a tray.
TEST(TrayNotifier, SendsThroughTheWindowsTrayIconOrItsOwn)
{
    QSystemTrayIcon window_icon;
    {
        TrayNotifier notifier(QIcon(), false);
        notifier.use_icon(&window_icon);
        notifier.notify("Cinderwatch", "no tray");
        EXPECT_EQ(notifier.message_icon(), nullptr);
    }
    TrayNotifier notifier(QIcon(), true);
    notifier.notify("Cinderwatch", "own icon");
    QSystemTrayIcon* own = notifier.message_icon();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &window_icon);
    EXPECT_TRUE(own->isVisible());
    notifier.use_icon(&window_icon);
    notifier.notify("Cinderwatch", "window's icon");
    EXPECT_EQ(notifier.message_icon(), &window_icon);
}

}  // namespace
}  // namespace cw
