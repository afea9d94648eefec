#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/search_tab.h"
#include "overlays/clock.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/timer_tab.h"
#include "settings/settings_document.h"
#include "support/fresh_settings.h"
#include "support/save_counter.h"
#include "support/test_world.h"

namespace cw {
namespace {

class MainWindow : public ::testing::Test {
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
};

TEST_F(MainWindow, OpensFramelessWithHeaderAndFiveTabs)
{
    EXPECT_EQ(window.windowTitle(), "Cinderwatch");
    EXPECT_EQ(window.geometry(), QRect(300, 200, 820, 690));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(window.brand_label->text(), "Cinderwatch");
    EXPECT_EQ(window.logo_badge->size(), QSize(48, 48));
    EXPECT_EQ(window.hide_button->text(), "Hide / Unhide (F10)");
    EXPECT_EQ(window.pin_button->text(), "Pin: OFF");
    ASSERT_EQ(window.tabs->count(), 5);
    const QStringList expected = {"Search", "Notes", "Timer", "Crosshair", "Settings"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(window.tabs->tabText(i), expected[i]);
}

TEST_F(MainWindow, FadesInOnShowAndOutBeforeHiding)
{
    window.show();
    EXPECT_EQ(window.fade_anim->state(), QAbstractAnimation::Running);
    EXPECT_EQ(window.fade_anim->duration(), 180);
    finish_fade();
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);

    QTest::mouseClick(window.hide_button, Qt::LeftButton);
    EXPECT_TRUE(window.is_hiding);
    // A second toggle during the fade-out is ignored; the window still ends hidden.
    window.toggle_visibility();
    finish_fade();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.is_hiding);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);

    window.toggle_visibility();
    EXPECT_TRUE(window.isVisible());
    finish_fade();
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
}

TEST_F(MainWindow, TypingAfterStartAndAfterShowingAgainGoesToTheSearchField)
{
    // Keys are sent to the window, as the system sends them, to whichever widget has focus.
    auto type_into_window = [this](const QString& keys) {
        QCoreApplication::processEvents();
        for (const QChar key : keys)
            QTest::keyClick(window.windowHandle(), key.toLatin1());
    };
    QSignalSpy help_pressed(window.help_button, &QPushButton::clicked);
    window.show();
    type_into_window(QStringLiteral("rocket 4"));
    EXPECT_EQ(window.search_tab->input->text(), "rocket 4");

    // The Notes tab keeps the keys while it is open; back on Search they go to the field.
    window.tabs->setCurrentWidget(window.notes_tab);
    window.tabs->setCurrentWidget(window.search_tab);
    type_into_window(QStringLiteral(" "));
    EXPECT_EQ(window.search_tab->input->text(), "rocket 4 ");

    window.help_button->setFocus();
    window.toggle_visibility();
    finish_fade();
    ASSERT_FALSE(window.isVisible());
    window.toggle_visibility();
    window.search_tab->completer->popup()->hide();
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);  // clears the field, as Escape does
    type_into_window(QStringLiteral("c4 2"));
    EXPECT_EQ(window.search_tab->input->text(), "c4 2");
    EXPECT_EQ(help_pressed.count(), 0);
}

TEST_F(MainWindow, ClickingAHeaderButtonLeavesTheKeysToTheSearchField)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy pin_pressed(window.pin_button, &QPushButton::clicked);
    QTest::mouseClick(window.pin_button, Qt::LeftButton);
    ASSERT_EQ(pin_pressed.count(), 1);
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QTest::keyClick(window.windowHandle(), 'c');
    EXPECT_EQ(pin_pressed.count(), 1);
    EXPECT_EQ(window.search_tab->input->text(), " c");
}

TEST_F(MainWindow, ToggleDuringFadeInFadesOutFromFullOpacity)
{
    window.show();
    ASSERT_EQ(window.fade_anim->state(), QAbstractAnimation::Running);
    window.toggle_visibility();
    EXPECT_TRUE(window.is_hiding);
    EXPECT_EQ(window.fade_anim->startValue().toDouble(), 1.0);
    EXPECT_EQ(window.fade_anim->endValue().toDouble(), 0.0);
    finish_fade();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, DragZoneIsTheEighteenPixelEdgeStrip)
{
    const struct {
        QPoint point;
        bool inside;
    } cases[] = {{{18, 300}, true},  {{19, 300}, false}, {{400, 18}, true}, {{400, 19}, false},
                 {{802, 300}, true}, {{801, 300}, false}, {{400, 672}, true}, {{400, 671}, false},
                 {{0, 0}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(window._is_in_drag_zone(c.point), c.inside) << c.point.x() << "," << c.point.y();
}

TEST_F(MainWindow, DraggingByTheEdgeMovesTheWindow)
{
    window.show();
    finish_fade();
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(10, 300));
    EXPECT_TRUE(window.dragging);
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 340), window.mapToGlobal(QPointF(60, 340)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(60, 340));
    EXPECT_FALSE(window.dragging);
    EXPECT_EQ(window.pos(), start + QPoint(50, 40));

    // Further inside, or with the pin on, a press starts no drag.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(19, 300));
    EXPECT_FALSE(window.dragging);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(19, 300));
    window.locked_position = true;
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 300));
    EXPECT_FALSE(window.dragging);
}

// The release records the window's position: every release that reaches the window saves,
// after a drag, without one, and with the pin on.
TEST_F(MainWindow, EveryReleaseOnTheWindowSaves)
{
    window.show();
    finish_fade();
    const struct {
        bool pinned;
        QPoint press;
    } cases[] = {{false, {10, 300}}, {false, {400, 300}}, {true, {10, 300}}};
    for (const auto& c : cases) {
        window.locked_position = c.pinned;
        test::SaveCounter saves;
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, c.press);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, c.press);
        EXPECT_EQ(saves.count(), 1) << "pinned " << c.pinned << " at " << c.press.x();
        EXPECT_FALSE(window.dragging);
        EXPECT_EQ(window.settings_document().settings["main_window_pos"], (nlohmann::ordered_json{window.x(), window.y()}));
    }
}

TEST_F(MainWindow, ChangingAlwaysOnTopReshowsWithAFreshFade)
{
    window.show();
    finish_fade();
    window.always_on_top = false;
    window.update_window_flags();
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.fade_anim->state(), QAbstractAnimation::Running);
}

// The end of a countdown is seen outside the window too, and the blinking row in the
// window is drawn in the theme's accent colour.
TEST_F(MainWindow, FinishedCountdownSendsATrayMessageAndLightsTheRowInTheAccent)
{
    window.show();
    finish_fade();
    TimerTab& tab = *window.timer_tab;
    const QColor accent(QString::fromStdString(window.appearance.current_theme().accent));
    const auto accent_pixels = [&] {
        const QImage image = tab.timer_display->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == accent;
        return count;
    };
    const int before = accent_pixels();

    tab.timer_minutes_input->setValue(0);
    tab.timer_seconds_input->setValue(2);
    QTest::mouseClick(tab.timer_start_button, Qt::LeftButton);
    world.clock.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(world.notifications, QStringList{"Cinderwatch: The 00:02 countdown finished."});
    EXPECT_EQ(world.beeps, 1);

    ASSERT_TRUE(tab.timer_flash_lit());
    // Filled with the accent: far more of it than the display's one-pixel frame had.
    EXPECT_GT(accent_pixels(), before + tab.timer_display->width() * tab.timer_display->height() / 2);
    world.clock.advance(std::chrono::milliseconds(4000));
    EXPECT_FALSE(tab.timer_flash_lit());
    EXPECT_EQ(accent_pixels(), before);
}

TEST_F(MainWindow, CloseMakesTheFinalSaveAndStopsTheTimers)
{
    window.show();
    finish_fade();
    window.close();
    EXPECT_TRUE(window.settings_document().is_closing());
    EXPECT_FALSE(window.autosave_timer->isActive());
    EXPECT_FALSE(window.timer_tab->countdown_timer().is_active());
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace cw
