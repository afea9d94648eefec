// The measuring side of the idle-cost benchmark: it rides inside the real program (the
// same run_cinderwatch the shipped executable runs), notices the main window's first
// painted frame, sets up the state to measure through the window's own operations, and
// prints its figures as "probe <name> <value>" lines for the driver to collect.
#include "bench/idle_probe.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTimer>

#include "app/app.h"
#include "bench/rgb_step_parts.h"
#include "overlays/note_close_button.h"
#include "overlays/notes_tab.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "settings/settings_tab.h"

namespace cw::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int note_count = 5;
constexpr int settle_after_startup_ms = 1000;
constexpr int settle_after_setup_ms = 1500;
// One full turn of the hue (180 steps of 35 ms): the notes' close buttons keep each look they
// show, so the first turn costs more than every later one. It is measured on its own.
constexpr int first_turn_ms = 180 * 35;
constexpr int warm_up_steps = 20;

std::optional<ProbeSettings> armed;
Clock::time_point main_entry_time;

long long steady_ns(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

double cpu_seconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// All threads: Qt hands large fills to its thread pool, and that work counts too.
double process_cpu_us()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

long resident_kib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

template <typename Value>
void report(const char* name, Value value)
{
    std::cout << "probe " << name << ' ' << value << '\n' << std::flush;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

class Probe : public QObject {
public:
    explicit Probe(ProbeSettings settings) : settings_(settings) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QRegion& region = static_cast<QPaintEvent*>(event)->region();
        long long area = 0;
        for (const QRect& rect : region)
            area += static_cast<long long>(rect.width()) * rect.height();
        if (auto* app = qobject_cast<App*>(target)) {
            ++app_paints_;
            app_area_ += area;
            if (!window_) {
                window_ = app;
                // Runs once the whole frame (children included) is painted and flushed.
                QTimer::singleShot(0, this, &Probe::first_frame_done);
            }
        } else if (qobject_cast<StickyNote*>(target)) {
            ++note_paints_;
            note_area_ += area;
        } else if (qobject_cast<StatsOverlay*>(target)) {
            ++stats_paints_;
            stats_area_ += area;
        }
        return false;
    }

private:
    void first_frame_done()
    {
        report("main_entry_ns", steady_ns(main_entry_time));
        report("first_frame_ns", steady_ns(Clock::now()));
        report("startup_cpu_ms", cpu_seconds(RUSAGE_SELF) * 1000.0);
        report("rss_first_frame_kib", resident_kib());
        QTimer::singleShot(settle_after_startup_ms, this, &Probe::started_up);
    }

    void started_up()
    {
        report("rss_after_startup_kib", resident_kib());
        if (settings_.mode == ProbeMode::startup) {
            finish();
            return;
        }
        set_up_state();
        QTimer::singleShot(settle_after_setup_ms, this, [this] {
            if (settings_.mode == ProbeMode::split)
                time_rgb_step_parts();
            else
                start_cpu_window();
        });
    }

    void set_up_state()
    {
        App& window = *window_;
        if (window.appearance.lightweight_mode)
            window.settings_tab->toggle_lightweight_mode();
        if (!window.appearance.rgb_enabled)
            window.settings_tab->toggle_rgb_mode();
        for (int i = 0; i < note_count; ++i)
            window.notes_tab->create_note(std::nullopt, QStringLiteral("Raid plan %1\nstone walls first").arg(i + 1),
                               window.x() + window.width() + 14, window.y() + 170 * i);
        if (!window.stats_overlay->isVisible())
            window.settings_tab->toggle_stats_overlay();
        window.window_layers.set_direct_writes_enabled(!settings_.qt_band);
        for (const auto& note : window.notes_tab->notes())
            static_cast<NoteCloseButton*>(note.second->close_button)->set_kept_looks_enabled(!settings_.qt_buttons);

        switch (settings_.mode) {
        case ProbeMode::static_border:
            window.settings_tab->toggle_rgb_mode();
            break;
        case ProbeMode::all_hidden:
            window.notes_tab->toggle_notes_menu();
            window.settings_tab->toggle_stats_overlay();
            [[fallthrough]];
        case ProbeMode::hidden:
            window.toggle_visibility();
            break;
        default:
            break;
        }
        report("notes_visible", static_cast<int>(std::count_if(window.notes_tab->notes().begin(), window.notes_tab->notes().end(),
                                                               [](const auto& n) { return n.second->isVisible(); })));
        report("stats_visible", window.stats_overlay->isVisible() ? 1 : 0);
        report("rgb_timer_active", window.rgb_timer->isActive() ? 1 : 0);
    }

    void start_cpu_window()
    {
        const double self = cpu_seconds(RUSAGE_SELF);
        const auto wall = Clock::now();
        QTimer::singleShot(first_turn_ms, Qt::PreciseTimer, this, [this, self, wall] {
            const double seconds = std::chrono::duration<double>(Clock::now() - wall).count();
            report("first_turn_cpu_percent", (cpu_seconds(RUSAGE_SELF) - self) / seconds * 100.0);
            start_steady_window();
        });
    }

    void start_steady_window()
    {
        connect(window_->rgb_timer, &QTimer::timeout, this, [this] { ++rgb_steps_; });
        app_paints_ = note_paints_ = stats_paints_ = 0;
        app_area_ = note_area_ = stats_area_ = 0;
        start_wall_ = Clock::now();
        start_self_ = cpu_seconds(RUSAGE_SELF);
        start_children_ = cpu_seconds(RUSAGE_CHILDREN);
        QTimer::singleShot(static_cast<int>(settings_.seconds * 1000.0), Qt::PreciseTimer, this,
                           &Probe::end_cpu_window);
    }

    void end_cpu_window()
    {
        const double wall = std::chrono::duration<double>(Clock::now() - start_wall_).count();
        report("wall_s", wall);
        report("cpu_percent", (cpu_seconds(RUSAGE_SELF) - start_self_) / wall * 100.0);
        report("children_cpu_percent", (cpu_seconds(RUSAGE_CHILDREN) - start_children_) / wall * 100.0);
        report("rgb_steps_per_s", rgb_steps_ / wall);
        report("app_paints_per_s", app_paints_ / wall);
        report("note_paints_per_s", note_paints_ / wall);
        report("stats_paints_per_s", stats_paints_ / wall);
        // Pixels repainted per second, the windows' own paint events (children not counted).
        report("app_pixels_per_s", static_cast<double>(app_area_) / wall);
        report("note_pixels_per_s", static_cast<double>(note_area_) / wall);
        report("stats_pixels_per_s", static_cast<double>(stats_area_) / wall);
        report("rss_end_kib", resident_kib());
        finish();
    }

    // Each part runs what the step runs for it, then lets Qt deliver the repaints it asked
    // for, so a part's time holds its paint too. Process CPU time, not wall time, so a busy
    // machine does not inflate it.
    void time_rgb_step_parts()
    {
        App& window = *window_;
        window.rgb_timer->stop();
        QCoreApplication::processEvents();
        std::vector<double> main_paint, notes, stats, whole;
        const int before_paints = app_paints_;
        for (int i = 0; i < warm_up_steps + settings_.steps; ++i) {
            const double t0 = process_cpu_us();
            step_main_window(window);
            QCoreApplication::processEvents();
            const double t1 = process_cpu_us();
            step_notes(window);
            QCoreApplication::processEvents();
            const double t2 = process_cpu_us();
            step_stats_box(window);
            QCoreApplication::processEvents();
            const double t3 = process_cpu_us();
            window.advance_rgb_border();
            QCoreApplication::processEvents();
            const double t4 = process_cpu_us();
            if (i < warm_up_steps)
                continue;
            main_paint.push_back(t1 - t0);
            notes.push_back(t2 - t1);
            stats.push_back(t3 - t2);
            whole.push_back(t4 - t3);
        }
        report("split_steps", settings_.steps);
        report("main_window_paints_per_step",
               static_cast<double>(app_paints_ - before_paints) / (2.0 * (warm_up_steps + settings_.steps)));
        report("step_main_window_us", median(main_paint));
        report("step_notes_us", median(notes));
        report("step_stats_box_us", median(stats));
        report("step_whole_us", median(whole));
        finish();
    }

    void finish()
    {
        report("done", 1);
        QCoreApplication::quit();
    }

    ProbeSettings settings_;
    QPointer<App> window_;
    int app_paints_ = 0;
    int note_paints_ = 0;
    int stats_paints_ = 0;
    int rgb_steps_ = 0;
    long long app_area_ = 0;
    long long note_area_ = 0;
    long long stats_area_ = 0;
    Clock::time_point start_wall_;
    double start_self_ = 0.0;
    double start_children_ = 0.0;
};

}  // namespace

void install_armed_probe()
{
    if (!armed)
        return;
    auto* probe = new Probe(*armed);
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

const char* mode_name(ProbeMode mode)
{
    switch (mode) {
    case ProbeMode::startup: return "startup";
    case ProbeMode::rgb: return "rgb";
    case ProbeMode::static_border: return "static";
    case ProbeMode::hidden: return "hidden";
    case ProbeMode::all_hidden: return "all-hidden";
    case ProbeMode::split: return "split";
    }
    return "startup";
}

bool mode_from_name(const std::string& name, ProbeMode& mode)
{
    for (ProbeMode candidate : {ProbeMode::startup, ProbeMode::rgb, ProbeMode::static_border, ProbeMode::hidden,
                                ProbeMode::all_hidden, ProbeMode::split}) {
        if (name == mode_name(candidate)) {
            mode = candidate;
            return true;
        }
    }
    return false;
}

std::string format_probe(const ProbeSettings& settings)
{
    std::ostringstream text;
    text << mode_name(settings.mode) << ':' << settings.seconds << ':' << settings.steps;
    if (settings.qt_band)
        text << ":qt-band";
    if (settings.qt_buttons)
        text << ":qt-buttons";
    return text.str();
}

bool parse_probe(const std::string& text, ProbeSettings& settings)
{
    const size_t first = text.find(':');
    const size_t second = text.find(':', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return false;
    if (!mode_from_name(text.substr(0, first), settings.mode))
        return false;
    const size_t third = text.find(':', second + 1);
    if (third != std::string::npos) {
        const std::string switches = text.substr(third);
        if (switches != ":qt-band" && switches != ":qt-buttons" && switches != ":qt-band:qt-buttons")
            return false;
        settings.qt_band = switches.find(":qt-band") != std::string::npos;
        settings.qt_buttons = switches.find(":qt-buttons") != std::string::npos;
    }
    try {
        settings.seconds = std::stod(text.substr(first + 1, second - first - 1));
        settings.steps = std::stoi(text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1));
    } catch (const std::exception&) {
        return false;
    }
    return settings.seconds > 0 && settings.steps > 0;
}

void arm_probe(const ProbeSettings& settings, Clock::time_point main_entry)
{
    armed = settings;
    main_entry_time = main_entry;
}

}  // namespace cw::bench

// Runs inside the QApplication constructor, before the program builds any window.
static void install_idle_probe() { cw::bench::install_armed_probe(); }
Q_COREAPP_STARTUP_FUNCTION(install_idle_probe)
