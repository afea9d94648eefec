#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace cw {

class Clock;
class Ticker;

// The Timer tab: a countdown armed from presets or two spin boxes, ticking once a second.
// Every change asks for a save (`changed`), so the remaining time survives a restart.
class TimerTab : public QWidget {
    Q_OBJECT

public:
    // The countdown ticks with `clock`; `beep` sounds once when it reaches zero.
    TimerTab(Clock& clock, std::function<void()> beep, QWidget* parent = nullptr);

    static QString format_seconds(long long seconds);
    int get_selected_timer_seconds() const;
    void update_timer_display();
    void set_timer_preset(int minutes, int seconds = 0);
    void on_timer_value_changed();
    void start_timer();
    void pause_timer();
    void reset_timer();
    void tick_timer();

    // Sets the boxes, then the remaining time, or the selection when none remains; a
    // countdown cut off by a restart comes back paused.
    void restore_countdown(int minutes, int seconds, int remaining_seconds);

    int timer_total_seconds() const { return total_seconds_; }
    int timer_remaining_seconds() const { return remaining_seconds_; }
    bool timer_running() const { return running_; }
    Ticker& countdown_timer() const { return *countdown_timer_; }
    // The countdown row blinks in the accent colour for a few seconds after reaching zero:
    // whether it is lit now, and whether the blinking still runs.
    bool timer_flash_lit() const { return flash_lit_; }
    bool timer_flashing() const { return flash_steps_left_ > 0; }

    QLabel* timer_display = nullptr;
    QLabel* timer_status = nullptr;
    QPushButton* timer_10_button = nullptr;
    QPushButton* timer_15_button = nullptr;
    QPushButton* timer_20_button = nullptr;
    QSpinBox* timer_minutes_input = nullptr;
    QSpinBox* timer_seconds_input = nullptr;
    QPushButton* timer_start_button = nullptr;
    QPushButton* timer_pause_button = nullptr;
    QPushButton* timer_reset_button = nullptr;

signals:
    // The countdown or its selection changed: the settings are to be saved.
    void changed();
    // The countdown reached zero (after the beep), for a notification outside the window.
    void finished();

private:
    void build_timer_tab();
    void start_flash();
    void step_flash();
    void stop_flash();
    void light_row(bool lit);

    std::function<void()> beep_;
    Ticker* countdown_timer_;
    Ticker* flash_timer_;
    int flash_steps_left_ = 0;
    bool flash_lit_ = false;
    int total_seconds_ = 0;
    int remaining_seconds_ = 0;
    bool running_ = false;
};

}  // namespace cw
