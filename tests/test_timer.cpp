// The Timer tab on its own, on a clock the tests move on by hand.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include "overlays/timer_tab.h"
#include "support/manual_clock.h"

namespace cw {
namespace {

using std::chrono::milliseconds;

class Timer : public ::testing::Test {
protected:
    test::ManualClock clock;
    int beeps = 0;
    TimerTab tab{clock, [this] { ++beeps; }};
    QSignalSpy saves{&tab, &TimerTab::changed};

    void select(int minutes, int seconds)
    {
        tab.timer_minutes_input->setValue(minutes);
        tab.timer_seconds_input->setValue(seconds);
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString display() const { return tab.timer_display->text(); }
    QString status() const { return tab.timer_status->text(); }
    bool ticking() const { return tab.countdown_timer().is_active(); }
};

TEST(TimerText, FormatsMinutesAndSeconds)
{
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"}, {5, "00:05"}, {61, "01:01"}, {900, "15:00"},
        {6000, "100:00"}, {59999, "999:59"}, {-30, "00:00"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(TimerTab::format_seconds(seconds), text) << seconds;
}

TEST_F(Timer, TabStartsReadyWithFifteenMinutesSelected)
{
    EXPECT_EQ(tab.timer_minutes_input->value(), 15);
    EXPECT_EQ(tab.timer_seconds_input->maximum(), 59);
    EXPECT_EQ(tab.timer_minutes_input->maximum(), 999);
    EXPECT_EQ(tab.get_selected_timer_seconds(), 900);
    EXPECT_EQ(tab.timer_display->objectName(), "TimerDisplayLabel");
    EXPECT_EQ(tab.timer_status->objectName(), "TimerStatusLabel");
    EXPECT_FALSE(ticking());
}

TEST_F(Timer, StartWithNothingSelectedAsksForATime)
{
    select(0, 0);
    ASSERT_EQ(status(), "Ready");
    saves.clear();
    click(tab.timer_start_button);
    EXPECT_EQ(status(), "Set a time first");
    EXPECT_FALSE(tab.timer_running());
    EXPECT_FALSE(ticking());
    EXPECT_EQ(saves.count(), 0);
}

TEST_F(Timer, StatusFollowsTheStateTable)
{
    select(0, 3);
    EXPECT_EQ(display(), "00:03");
    EXPECT_EQ(status(), "Armed");

    click(tab.timer_start_button);
    EXPECT_EQ(status(), "Running");
    EXPECT_TRUE(ticking());
    EXPECT_EQ(tab.countdown_timer().interval(), milliseconds(1000));

    tab.tick_timer();
    EXPECT_EQ(display(), "00:02");
    click(tab.timer_pause_button);
    EXPECT_EQ(status(), "Paused");
    EXPECT_FALSE(ticking());

    // The second Start continues from the paused value.
    click(tab.timer_start_button);
    EXPECT_EQ(display(), "00:02");
    EXPECT_EQ(status(), "Running");

    click(tab.timer_reset_button);
    EXPECT_EQ(display(), "00:03");
    EXPECT_EQ(status(), "Armed");
    EXPECT_FALSE(ticking());

    select(0, 0);
    EXPECT_EQ(status(), "Ready");
}

TEST_F(Timer, PresetStopsARunningCountdownAndArmsIt)
{
    select(0, 40);
    click(tab.timer_start_button);
    tab.tick_timer();
    click(tab.timer_15_button);
    EXPECT_FALSE(tab.timer_running());
    EXPECT_FALSE(ticking());
    EXPECT_EQ(display(), "15:00");
    EXPECT_EQ(status(), "Armed");
    EXPECT_EQ(tab.timer_minutes_input->value(), 15);
    EXPECT_EQ(tab.timer_seconds_input->value(), 0);

    click(tab.timer_20_button);
    EXPECT_EQ(display(), "20:00");
    click(tab.timer_10_button);
    EXPECT_EQ(tab.timer_total_seconds(), 600);
}

TEST_F(Timer, ChangingTheSelectionReplacesAPausedCountdown)
{
    select(1, 0);
    click(tab.timer_start_button);
    tab.tick_timer();
    click(tab.timer_pause_button);
    ASSERT_EQ(status(), "Paused");
    tab.timer_seconds_input->setValue(30);
    EXPECT_EQ(display(), "01:30");
    EXPECT_EQ(status(), "Armed");
}

TEST_F(Timer, ChangingTheSelectionWhileRunningLeavesTheCountdownAlone)
{
    select(1, 0);
    click(tab.timer_start_button);
    tab.tick_timer();
    tab.timer_minutes_input->setValue(5);
    EXPECT_TRUE(tab.timer_running());
    EXPECT_TRUE(ticking());
    EXPECT_EQ(display(), "00:59");
    EXPECT_EQ(tab.timer_total_seconds(), 60);
    // The new selection takes effect at the next reset.
    click(tab.timer_reset_button);
    EXPECT_EQ(display(), "05:00");
}

TEST_F(Timer, StartWhileRunningRestartsTheSecond)
{
    select(0, 10);
    click(tab.timer_start_button);
    clock.advance(milliseconds(300));
    click(tab.timer_start_button);
    EXPECT_TRUE(tab.timer_running());
    EXPECT_EQ(display(), "00:10");
    EXPECT_GT(tab.countdown_timer().remaining(), milliseconds(900));
}

TEST_F(Timer, LastTickFinishesWithOneBeepAndPauseShowsReady)
{
    select(0, 2);
    click(tab.timer_start_button);
    tab.tick_timer();
    EXPECT_EQ(beeps, 0);
    tab.tick_timer();
    EXPECT_EQ(display(), "00:00");
    EXPECT_EQ(status(), "Finished");
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(tab.timer_running());
    EXPECT_FALSE(ticking());

    click(tab.timer_pause_button);
    EXPECT_EQ(status(), "Ready");
    EXPECT_EQ(beeps, 1);

    // Start after zero loads the selection again.
    click(tab.timer_start_button);
    EXPECT_EQ(display(), "00:02");
    EXPECT_EQ(status(), "Running");
}

TEST_F(Timer, ClockTicksOncePerSecondAndEveryTickSaves)
{
    select(0, 2);
    click(tab.timer_start_button);
    saves.clear();
    clock.advance(milliseconds(999));
    EXPECT_EQ(display(), "00:02");
    clock.advance(milliseconds(1));
    EXPECT_EQ(display(), "00:01");
    EXPECT_EQ(saves.count(), 1);
    clock.advance(milliseconds(1300));
    EXPECT_EQ(status(), "Finished");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(saves.count(), 2);
}

TEST_F(Timer, AtZeroTheRowBlinksForFourSecondsThenRestsDark)
{
    QSignalSpy finished(&tab, &TimerTab::finished);
    select(0, 1);
    click(tab.timer_start_button);
    EXPECT_FALSE(tab.timer_flashing());
    clock.advance(milliseconds(1000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(beeps, 1);
    for (QLabel* label : {tab.timer_display, tab.timer_status})
        EXPECT_TRUE(label->property("flash").toBool()) << label->objectName().toStdString();

    // Lit and dark in turn every quarter second; dark and still after four seconds.
    for (int step = 0; step < 16; ++step) {
        EXPECT_EQ(tab.timer_flash_lit(), step % 2 == 0) << step;
        EXPECT_TRUE(tab.timer_flashing()) << step;
        clock.advance(milliseconds(250));
    }
    EXPECT_FALSE(tab.timer_flash_lit());
    EXPECT_FALSE(tab.timer_flashing());
    EXPECT_FALSE(tab.timer_display->property("flash").toBool());
    clock.advance(milliseconds(5000));
    EXPECT_FALSE(tab.timer_flash_lit());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(Timer, AnyControlStopsTheBlinking)
{
    const std::pair<const char*, QPushButton* TimerTab::*> controls[] = {
        {"Start", &TimerTab::timer_start_button},
        {"Pause", &TimerTab::timer_pause_button},
        {"Reset", &TimerTab::timer_reset_button},
        {"10 Min", &TimerTab::timer_10_button},
    };
    for (const auto& [name, button] : controls) {
        select(0, 1);
        click(tab.timer_start_button);
        clock.advance(milliseconds(1000));
        ASSERT_TRUE(tab.timer_flashing()) << name;
        click(tab.*button);
        EXPECT_FALSE(tab.timer_flashing()) << name;
        EXPECT_FALSE(tab.timer_flash_lit()) << name;
        EXPECT_FALSE(tab.timer_display->property("flash").toBool()) << name;
        click(tab.timer_pause_button);
    }
}

TEST_F(Timer, LongSelectionShowsThreeDigitMinutes)
{
    select(100, 0);
    EXPECT_EQ(display(), "100:00");
}

}  // namespace
}  // namespace cw
