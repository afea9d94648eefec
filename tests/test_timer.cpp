#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/app.h"
#include "overlays/crosshair_overlay.h"
#include "support/fresh_settings.h"
#include "support/test_world.h"

namespace cw {
namespace {

class Timer : public ::testing::Test {
protected:
    test::FreshSettings fresh_settings;
    test::TestWorld world;
    CrosshairOverlay overlay;
    App window{overlay, world.outside()};
    const int& beeps = world.beeps;

    void select(int minutes, int seconds)
    {
        window.timer_minutes_input->setValue(minutes);
        window.timer_seconds_input->setValue(seconds);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString display() const { return window.timer_display->text(); }
    QString status() const { return window.timer_status->text(); }
    bool ticking() const { return window.countdown_timer->isActive(); }
};

TEST(TimerText, FormatsMinutesAndSeconds)
{
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"}, {5, "00:05"}, {61, "01:01"}, {900, "15:00"},
        {6000, "100:00"}, {59999, "999:59"}, {-30, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(App::format_seconds(seconds), text) << seconds;
}

TEST_F(Timer, TabStartsReadyWithFifteenMinutesSelected)
{
    EXPECT_EQ(window.timer_minutes_input->value(), 15);
    EXPECT_EQ(window.timer_seconds_input->maximum(), 59);
    EXPECT_EQ(window.timer_minutes_input->maximum(), 999);
    EXPECT_EQ(window.get_selected_timer_seconds(), 900);
    EXPECT_EQ(window.timer_display->objectName(), "TimerDisplayLabel");
    EXPECT_EQ(window.timer_status->objectName(), "TimerStatusLabel");
    EXPECT_FALSE(ticking());
}

TEST_F(Timer, StartWithNothingSelectedAsksForATime)
{
    select(0, 0);
    ASSERT_EQ(status(), "Ready");
    click(window.timer_start_button);
    EXPECT_EQ(status(), "Set a time first");
    EXPECT_FALSE(window.timer_running);
    EXPECT_FALSE(ticking());
}

TEST_F(Timer, StatusFollowsTheStateTable)
{
    select(0, 3);
    EXPECT_EQ(display(), "00:03");
    EXPECT_EQ(status(), "Armed");

    click(window.timer_start_button);
    EXPECT_EQ(status(), "Running");
    EXPECT_TRUE(ticking());
    EXPECT_EQ(window.countdown_timer->interval(), 1000);

    window.tick_timer();
    EXPECT_EQ(display(), "00:02");
    click(window.timer_pause_button);
    EXPECT_EQ(status(), "Paused");
    EXPECT_FALSE(ticking());

    // The second Start continues from the paused value.
    click(window.timer_start_button);
    EXPECT_EQ(display(), "00:02");
    EXPECT_EQ(status(), "Running");

    click(window.timer_reset_button);
    EXPECT_EQ(display(), "00:03");
    EXPECT_EQ(status(), "Armed");
    EXPECT_FALSE(ticking());

    select(0, 0);
    EXPECT_EQ(status(), "Ready");
}

TEST_F(Timer, PresetStopsARunningCountdownAndArmsIt)
{
    select(0, 40);
    click(window.timer_start_button);
    window.tick_timer();
    click(window.timer_15_button);
    EXPECT_FALSE(window.timer_running);
    EXPECT_FALSE(ticking());
    EXPECT_EQ(display(), "15:00");
    EXPECT_EQ(status(), "Armed");
    EXPECT_EQ(window.timer_minutes_input->value(), 15);
    EXPECT_EQ(window.timer_seconds_input->value(), 0);

    click(window.timer_20_button);
    EXPECT_EQ(display(), "20:00");
    click(window.timer_10_button);
    EXPECT_EQ(window.timer_total_seconds, 600);
}

TEST_F(Timer, ChangingTheSelectionReplacesAPausedCountdown)
{
    select(1, 0);
    click(window.timer_start_button);
    window.tick_timer();
    click(window.timer_pause_button);
    ASSERT_EQ(status(), "Paused");
    window.timer_seconds_input->setValue(30);
    EXPECT_EQ(display(), "01:30");
    EXPECT_EQ(status(), "Armed");
}

TEST_F(Timer, ChangingTheSelectionWhileRunningLeavesTheCountdownAlone)
{
    select(1, 0);
    click(window.timer_start_button);
    window.tick_timer();
    window.timer_minutes_input->setValue(5);
    EXPECT_TRUE(window.timer_running);
    EXPECT_TRUE(ticking());
    EXPECT_EQ(display(), "00:59");
    EXPECT_EQ(window.timer_total_seconds, 60);
    // The new selection takes effect at the next reset.
    click(window.timer_reset_button);
    EXPECT_EQ(display(), "05:00");
}

TEST_F(Timer, StartWhileRunningRestartsTheSecond)
{
    select(0, 10);
    click(window.timer_start_button);
    QTest::qWait(300);
    click(window.timer_start_button);
    EXPECT_TRUE(window.timer_running);
    EXPECT_EQ(display(), "00:10");
    EXPECT_GT(window.countdown_timer->remainingTime(), 900);
}

TEST_F(Timer, LastTickFinishesWithOneBeepAndPauseShowsReady)
{
    select(0, 2);
    click(window.timer_start_button);
    window.tick_timer();
    EXPECT_EQ(beeps, 0);
    window.tick_timer();
    EXPECT_EQ(display(), "00:00");
    EXPECT_EQ(status(), "Finished");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(window.timer_running);
    EXPECT_FALSE(ticking());

    click(window.timer_pause_button);
    EXPECT_EQ(status(), "Ready");
    EXPECT_EQ(beeps, 1);

    // Start after zero loads the selection again.
    click(window.timer_start_button);
    EXPECT_EQ(display(), "00:02");
    EXPECT_EQ(status(), "Running");
}

TEST_F(Timer, RealTimerTicksOncePerSecond)
{
    select(0, 1);
    click(window.timer_start_button);
    QTest::qWait(1300);
    EXPECT_EQ(status(), "Finished");
    EXPECT_EQ(beeps, 1);
}

TEST_F(Timer, LongSelectionShowsThreeDigitMinutes)
{
    select(100, 0);
    EXPECT_EQ(display(), "100:00");
}

}  // namespace
}  // namespace cw
