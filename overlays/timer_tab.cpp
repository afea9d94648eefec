#include "overlays/timer_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

#include "overlays/clock.h"
#include "overlays/overlay_limits.h"
#include "style/style_sheet.h"
#include "style/tips_box.h"

namespace cw {
namespace {

constexpr std::chrono::milliseconds tick_interval{1000};
// At zero the row blinks: lit and dark in turn, four times a second for four seconds,
// ending dark.
constexpr std::chrono::milliseconds flash_interval{250};
constexpr int flash_steps = 16;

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

TimerTab::TimerTab(Clock& clock, std::function<void()> beep, QWidget* parent)
    : QWidget(parent),
      beep_(std::move(beep)),
      countdown_timer_(clock.make_ticker(this)),
      flash_timer_(clock.make_ticker(this))
{
    connect(countdown_timer_, &Ticker::ticked, this, &TimerTab::tick_timer);
    connect(flash_timer_, &Ticker::ticked, this, &TimerTab::step_flash);
    build_timer_tab();
}

void TimerTab::build_timer_tab()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(12);

    auto* header = new QLabel(QStringLiteral("Crate Timer"), this);
    header->setObjectName(QStringLiteral("TimerHeaderLabel"));
    layout->addWidget(header);

    timer_display = new QLabel(format_seconds(0), this);
    timer_display->setObjectName(QStringLiteral("TimerDisplayLabel"));
    timer_display->setAlignment(Qt::AlignCenter);
    layout->addWidget(timer_display);

    timer_status = new QLabel(status_ready, this);
    timer_status->setObjectName(QStringLiteral("TimerStatusLabel"));
    timer_status->setAlignment(Qt::AlignCenter);
    layout->addWidget(timer_status);

    timer_10_button = new QPushButton(QStringLiteral("10 Min"), this);
    timer_15_button = new QPushButton(QStringLiteral("15 Min"), this);
    timer_20_button = new QPushButton(QStringLiteral("20 Min"), this);
    connect(timer_10_button, &QPushButton::clicked, this, [this] { set_timer_preset(10, 0); });
    connect(timer_15_button, &QPushButton::clicked, this, [this] { set_timer_preset(15, 0); });
    connect(timer_20_button, &QPushButton::clicked, this, [this] { set_timer_preset(20, 0); });
    layout->addLayout(button_row({timer_10_button, timer_15_button, timer_20_button}, false));

    // Initial values go in before the handlers are connected: building the tab saves nothing.
    timer_minutes_input = new QSpinBox(this);
    timer_minutes_input->setRange(0, TIMER_MINUTES_MAX);
    timer_minutes_input->setValue(TIMER_DEFAULT_MINUTES);
    timer_seconds_input = new QSpinBox(this);
    timer_seconds_input->setRange(0, TIMER_SECONDS_MAX);
    timer_seconds_input->setValue(0);
    connect(timer_minutes_input, &QSpinBox::valueChanged, this, &TimerTab::on_timer_value_changed);
    connect(timer_seconds_input, &QSpinBox::valueChanged, this, &TimerTab::on_timer_value_changed);
    auto* custom_row = new QHBoxLayout();
    custom_row->setSpacing(8);
    custom_row->addWidget(new QLabel(QStringLiteral("Minutes"), this));
    custom_row->addWidget(timer_minutes_input);
    custom_row->addWidget(new QLabel(QStringLiteral("Seconds"), this));
    custom_row->addWidget(timer_seconds_input);
    custom_row->addStretch();
    layout->addLayout(custom_row);

    timer_start_button = new QPushButton(QStringLiteral("Start"), this);
    timer_pause_button = new QPushButton(QStringLiteral("Pause"), this);
    timer_reset_button = new QPushButton(QStringLiteral("Reset"), this);
    connect(timer_start_button, &QPushButton::clicked, this, &TimerTab::start_timer);
    connect(timer_pause_button, &QPushButton::clicked, this, &TimerTab::pause_timer);
    connect(timer_reset_button, &QPushButton::clicked, this, &TimerTab::reset_timer);
    layout->addLayout(button_row({timer_start_button, timer_pause_button, timer_reset_button}, true));

    layout->addWidget(make_tips_box(QStringLiteral("Timer Tips"),
                                    {QStringLiteral("Use 10 / 15 / 20 minute presets for quick crate timing."),
                                     QStringLiteral("Or enter your own minutes and seconds."),
                                     QStringLiteral("Start begins the countdown."),
                                     QStringLiteral("Pause stops it without clearing the remaining time."),
                                     QStringLiteral("Reset loads the currently selected timer values again.")},
                                    this));
    layout->addStretch();
}

QString TimerTab::format_seconds(long long seconds)
{
    const long long s = std::max(0LL, seconds);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

int TimerTab::get_selected_timer_seconds() const
{
    return std::max(0, timer_minutes_input->value() * 60 + timer_seconds_input->value());
}

void TimerTab::update_timer_display()
{
    timer_display->setText(format_seconds(remaining_seconds_));
    if (running_)
        timer_status->setText(status_running);
    else if (remaining_seconds_ == 0)
        timer_status->setText(status_ready);
    else if (remaining_seconds_ == total_seconds_)
        timer_status->setText(status_armed);
    else
        timer_status->setText(status_paused);
}

void TimerTab::set_timer_preset(int minutes, int seconds)
{
    stop_flash();
    timer_minutes_input->setValue(minutes);
    timer_seconds_input->setValue(seconds);
    total_seconds_ = get_selected_timer_seconds();
    remaining_seconds_ = total_seconds_;
    running_ = false;
    countdown_timer_->stop();
    update_timer_display();
    emit changed();
}

void TimerTab::on_timer_value_changed()
{
    // While counting down, a new selection waits for the next reset, preset or restart.
    if (!running_) {
        total_seconds_ = get_selected_timer_seconds();
        remaining_seconds_ = total_seconds_;
        update_timer_display();
    }
    emit changed();
}

void TimerTab::start_timer()
{
    stop_flash();
    if (remaining_seconds_ <= 0) {
        total_seconds_ = get_selected_timer_seconds();
        remaining_seconds_ = total_seconds_;
    }
    if (remaining_seconds_ <= 0) {
        timer_status->setText(status_no_time);
        return;
    }
    running_ = true;
    countdown_timer_->start(tick_interval);
    update_timer_display();
    emit changed();
}

void TimerTab::pause_timer()
{
    stop_flash();
    running_ = false;
    countdown_timer_->stop();
    update_timer_display();
    emit changed();
}

void TimerTab::reset_timer()
{
    stop_flash();
    running_ = false;
    countdown_timer_->stop();
    total_seconds_ = get_selected_timer_seconds();
    remaining_seconds_ = total_seconds_;
    update_timer_display();
    emit changed();
}

void TimerTab::tick_timer()
{
    if (remaining_seconds_ > 0) {
        --remaining_seconds_;
        update_timer_display();
    }
    if (remaining_seconds_ <= 0) {
        running_ = false;
        countdown_timer_->stop();
        remaining_seconds_ = 0;
        update_timer_display();
        timer_status->setText(status_finished);
        beep_();
        start_flash();
        emit finished();
    }
    emit changed();
}

void TimerTab::start_flash()
{
    flash_steps_left_ = flash_steps;
    light_row(true);
    flash_timer_->start(flash_interval);
}

void TimerTab::step_flash()
{
    if (--flash_steps_left_ <= 0) {
        stop_flash();
        return;
    }
    light_row(!flash_lit_);
}

void TimerTab::stop_flash()
{
    flash_steps_left_ = 0;
    flash_timer_->stop();
    light_row(false);
}

// The style sheet draws a lit row in the theme's accent colour; a dynamic property only
// takes effect once the labels are polished again.
void TimerTab::light_row(bool lit)
{
    if (lit == flash_lit_)
        return;
    flash_lit_ = lit;
    for (QWidget* label : {static_cast<QWidget*>(timer_display), static_cast<QWidget*>(timer_status)}) {
        label->setProperty(TIMER_FLASH_PROPERTY, lit);
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

void TimerTab::restore_countdown(int minutes, int seconds, int remaining_seconds)
{
    stop_flash();
    // Each box change runs on_timer_value_changed, which arms the selection; the stored
    // remaining time then replaces it.
    timer_minutes_input->setValue(std::max(0, minutes));
    timer_seconds_input->setValue(std::clamp(seconds, 0, TIMER_SECONDS_MAX));
    total_seconds_ = get_selected_timer_seconds();
    const int stored_remaining = std::max(0, remaining_seconds);
    remaining_seconds_ = stored_remaining > 0 ? stored_remaining : total_seconds_;
    running_ = false;
    countdown_timer_->stop();
    update_timer_display();
}

}  // namespace cw

#include "moc_timer_tab.cpp"
