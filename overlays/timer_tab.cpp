// The Timer tab: a countdown armed from presets or two spin boxes, ticking once a second
// on the GUI thread. Every change is saved at once so the remaining time survives a restart.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app.h"
#include "app/tips_box.h"

namespace cw {
namespace {

constexpr int tick_interval_ms = 1000;
constexpr int default_minutes = 15;

const QString status_running = QStringLiteral("Running");
const QString status_ready = QStringLiteral("Ready");
const QString status_armed = QStringLiteral("Armed");
const QString status_paused = QStringLiteral("Paused");
const QString status_finished = QStringLiteral("Finished");
const QString status_no_time = QStringLiteral("Set a time first");

QHBoxLayout* button_row(const QList<QPushButton*>& buttons, bool stretch)
{
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (stretch)
        row->addStretch();
    return row;
}

}  // namespace

void App::build_timer_tab()
{
    auto* layout = new QVBoxLayout(timer_tab);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);

    auto* header = new QLabel(QStringLiteral("Crate Timer"), timer_tab);
    header->setObjectName(QStringLiteral("TimerHeaderLabel"));
    layout->addWidget(header);

    timer_display = new QLabel(format_seconds(0), timer_tab);
    timer_display->setObjectName(QStringLiteral("TimerDisplayLabel"));
    timer_display->setAlignment(Qt::AlignCenter);
    layout->addWidget(timer_display);

    timer_status = new QLabel(status_ready, timer_tab);
    timer_status->setObjectName(QStringLiteral("TimerStatusLabel"));
    timer_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(timer_status);

    timer_10_button = new QPushButton(QStringLiteral("10 Min"), timer_tab);
    timer_15_button = new QPushButton(QStringLiteral("15 Min"), timer_tab);
    timer_20_button = new QPushButton(QStringLiteral("20 Min"), timer_tab);
    connect(timer_10_button, &QPushButton::clicked, this, [this] { set_timer_preset(10, 0); });
    connect(timer_15_button, &QPushButton::clicked, this, [this] { set_timer_preset(15, 0); });
    connect(timer_20_button, &QPushButton::clicked, this, [this] { set_timer_preset(20, 0); });
    layout->addLayout(button_row({timer_10_button, timer_15_button, timer_20_button}, false));

    // Initial values go in before the handlers are connected: building the tab saves nothing.
    timer_minutes_input = new QSpinBox(timer_tab);
    timer_minutes_input->setRange(0, 999);
    timer_minutes_input->setValue(default_minutes);
    timer_seconds_input = new QSpinBox(timer_tab);
    timer_seconds_input->setRange(0, 59);
    timer_seconds_input->setValue(0);
    connect(timer_minutes_input, &QSpinBox::valueChanged, this, &App::on_timer_value_changed);
    connect(timer_seconds_input, &QSpinBox::valueChanged, this, &App::on_timer_value_changed);
    auto* custom_row = new QHBoxLayout();
    custom_row->setSpacing(8);
    custom_row->addWidget(new QLabel(QStringLiteral("Minutes"), timer_tab));
    custom_row->addWidget(timer_minutes_input);
    custom_row->addWidget(new QLabel(QStringLiteral("Seconds"), timer_tab));
    custom_row->addWidget(timer_seconds_input);
    custom_row->addStretch();
    layout->addLayout(custom_row);

    timer_start_button = new QPushButton(QStringLiteral("Start"), timer_tab);
    timer_pause_button = new QPushButton(QStringLiteral("Pause"), timer_tab);
    timer_reset_button = new QPushButton(QStringLiteral("Reset"), timer_tab);
    connect(timer_start_button, &QPushButton::clicked, this, &App::start_timer);
    connect(timer_pause_button, &QPushButton::clicked, this, &App::pause_timer);
    connect(timer_reset_button, &QPushButton::clicked, this, &App::reset_timer);
    layout->addLayout(button_row({timer_start_button, timer_pause_button, timer_reset_button}, true));

    layout->addWidget(make_tips_box(QStringLiteral("Timer Tips"),
                                    {QStringLiteral("Use 10 / 15 / 20 minute presets for quick crate timing."),
                                     QStringLiteral("Or enter your own minutes and seconds."),
                                     QStringLiteral("Start begins the countdown."),
                                     QStringLiteral("Pause stops it without clearing the remaining time."),
                                     QStringLiteral("Reset loads the currently selected timer values again.")},
                                    timer_tab));
    layout->addStretch();
}

QString App::format_seconds(long long seconds)
{
    const long long s = std::max(0LL, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

int App::get_selected_timer_seconds() const
{
    return std::max(0, timer_minutes_input->value() * 60 + timer_seconds_input->value());
}

void App::update_timer_display()
{
    timer_display->setText(format_seconds(timer_remaining_seconds));
    if (timer_running)
        timer_status->setText(status_running);
    else if (timer_remaining_seconds == 0)
        timer_status->setText(status_ready);
    else if (timer_remaining_seconds == timer_total_seconds)
        timer_status->setText(status_armed);
    else
        timer_status->setText(status_paused);
}

void App::set_timer_preset(int minutes, int seconds)
{
    timer_minutes_input->setValue(minutes);
    timer_seconds_input->setValue(seconds);
    timer_total_seconds = get_selected_timer_seconds();
    timer_remaining_seconds = timer_total_seconds;
    timer_running = false;
    countdown_timer->stop();
    update_timer_display();
    persist_settings();
}

void App::on_timer_value_changed()
{
    // While counting down, a new selection waits for the next reset, preset or restart.
    if (!timer_running) {
        timer_total_seconds = get_selected_timer_seconds();
        timer_remaining_seconds = timer_total_seconds;
        update_timer_display();
    }
    persist_settings();
}

void App::start_timer()
{
    if (timer_remaining_seconds <= 0) {
        timer_total_seconds = get_selected_timer_seconds();
        timer_remaining_seconds = timer_total_seconds;
    }
    if (timer_remaining_seconds <= 0) {
        timer_status->setText(status_no_time);
        return;
    }
    timer_running = true;
    countdown_timer->start(tick_interval_ms);
    update_timer_display();
    persist_settings();
}

void App::pause_timer()
{
    timer_running = false;
    countdown_timer->stop();
    update_timer_display();
    persist_settings();
}

void App::reset_timer()
{
    timer_running = false;
    countdown_timer->stop();
    timer_total_seconds = get_selected_timer_seconds();
    timer_remaining_seconds = timer_total_seconds;
    update_timer_display();
    persist_settings();
}

void App::tick_timer()
{
    if (timer_remaining_seconds > 0) {
        --timer_remaining_seconds;
        update_timer_display();
    }
    if (timer_remaining_seconds <= 0) {
        timer_running = false;
        countdown_timer->stop();
        timer_remaining_seconds = 0;
        update_timer_display();
        timer_status->setText(status_finished);
        world.beep();
    }
    persist_settings();
}

}  // namespace cw
