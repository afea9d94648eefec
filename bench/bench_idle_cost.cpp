// What the program costs while it sits over the game: CPU time per second of wall time in
// several states, the parts of one RGB border step, and start-up time and memory. Every
// figure comes from the real program (run_cinderwatch) started again as a child of this
// one with a private HOME; see the README's performance section.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "bench/child_run.h"
#include "bench/idle_probe.h"

// The stats box pings as soon as it exists, before any settings are read: a benchmark build
// must not send that anywhere but this machine.
static_assert(std::string_view(CINDERWATCH_DEFAULT_PING_HOST) == "127.0.0.1" ||
                  std::string_view(CINDERWATCH_DEFAULT_PING_HOST) == "::1",
              "the benchmark pings; build it with CINDERWATCH_DEFAULT_PING_HOST=127.0.0.1 (the bench preset)");

namespace {

using namespace cw::bench;

struct Options {
    double seconds = 20.0;
    int runs = 3;
    int steps = 300;
    int startup_runs = 5;
    std::vector<ProbeMode> modes = {ProbeMode::startup, ProbeMode::rgb,        ProbeMode::static_border,
                                    ProbeMode::hidden,  ProbeMode::all_hidden, ProbeMode::split};
    bool show_child_errors = false;
    bool qt_band = false;
    bool qt_buttons = false;
};

void print_usage()
{
    std::cout << "usage: bench_idle_cost [--seconds S] [--runs N] [--steps K] [--startup-runs M]\n"
                 "                       [--modes startup,rgb,static,hidden,all-hidden,split] [--qt-band]\n"
                 "                       [--qt-buttons] [--child-errors]\n"
                 "  --seconds S       wall time measured per CPU run, after one turn of the hue (default 20)\n"
                 "  --runs N          CPU runs per state; the median is reported (default 3)\n"
                 "  --steps K         RGB steps timed part by part (default 300)\n"
                 "  --startup-runs M  start-ups timed; the median is reported (default 5)\n"
                 "  --qt-band         Qt paints the main window's border band (drawImage of the kept pixels)\n"
                 "  --qt-buttons      Qt paints the notes' close buttons from their style sheets at every step\n"
                 "                    (both for comparison with the program's own copies of kept pixels)\n"
                 "  --child-errors    let the measured program's standard error through\n"
                 "Quick run: bench_idle_cost --seconds 3 --runs 1 --startup-runs 2\n";
}

bool parse_modes(const std::string& list, std::vector<ProbeMode>& modes)
{
    modes.clear();
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        ProbeMode mode{};
        if (!mode_from_name(list.substr(start, end - start), mode))
            return false;
        modes.push_back(mode);
        start = end + 1;
    }
    return !modes.empty();
}

bool parse_options(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--child-errors") {
            options.show_child_errors = true;
            continue;
        }
        if (name == "--qt-band" || name == "--qt-buttons") {
            (name == "--qt-band" ? options.qt_band : options.qt_buttons) = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        try {
            if (name == "--seconds")
                options.seconds = std::stod(value);
            else if (name == "--runs")
                options.runs = std::stoi(value);
            else if (name == "--steps")
                options.steps = std::stoi(value);
            else if (name == "--startup-runs")
                options.startup_runs = std::stoi(value);
            else if (name == "--modes") {
                if (!parse_modes(value, options.modes))
                    return false;
            } else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.seconds > 0 && options.runs > 0 && options.steps > 0 && options.startup_runs > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

const char* state_title(ProbeMode mode)
{
    switch (mode) {
    case ProbeMode::rgb: return "RGB border running, 5 notes and stats box shown";
    case ProbeMode::static_border: return "border static, 5 notes and stats box shown";
    case ProbeMode::hidden: return "main window hidden (F10), notes and stats box shown, RGB running";
    case ProbeMode::all_hidden: return "main window, notes and stats box all hidden, RGB running";
    default: return "";
    }
}

// Runs children until `count` of them succeed or as many have failed; gives the successes.
std::vector<ChildResult> run_children(const ProbeSettings& settings, int count, const Options& options)
{
    std::vector<ChildResult> results;
    int failures = 0;
    while (static_cast<int>(results.size()) < count && failures < count) {
        ChildResult result = run_child(probe_variable, format_probe(settings), settings.seconds + 90.0,
                                       options.show_child_errors);
        if (result.ok) {
            results.push_back(std::move(result));
        } else {
            ++failures;
            std::cout << "  (a " << mode_name(settings.mode) << " run failed: " << result.failure << ")\n";
        }
    }
    return results;
}

std::vector<double> figure(const std::vector<ChildResult>& results, const std::string& name)
{
    std::vector<double> values;
    for (const ChildResult& result : results)
        values.push_back(result.figures.at(name));
    return values;
}

void report_startup(const Options& options)
{
    ProbeSettings settings;
    settings.mode = ProbeMode::startup;
    const std::vector<ChildResult> results = run_children(settings, options.startup_runs, options);
    if (results.empty())
        return;
    std::vector<double> first_frame, main_entry, rss, rss_first, cpu;
    for (const ChildResult& result : results) {
        first_frame.push_back((result.figures.at("first_frame_ns") - static_cast<double>(result.spawn_ns)) / 1e6);
        main_entry.push_back((result.figures.at("main_entry_ns") - static_cast<double>(result.spawn_ns)) / 1e6);
        rss.push_back(result.figures.at("rss_after_startup_kib") / 1024.0);
        rss_first.push_back(result.figures.at("rss_first_frame_kib") / 1024.0);
        cpu.push_back(result.figures.at("startup_cpu_ms"));
    }
    std::cout << "Start-up, median of " << results.size() << ":\n"
              << "  first painted frame of the main window  " << median(first_frame) << " ms after the process was started"
              << " (main() entered at " << median(main_entry) << " ms; CPU time until then " << median(cpu) << " ms)\n"
              << "  resident memory                         " << median(rss) << " MB one second after the first frame"
              << " (" << median(rss_first) << " MB at it)\n";
}

void report_cpu_state(ProbeMode mode, const Options& options)
{
    ProbeSettings settings;
    settings.mode = mode;
    settings.seconds = options.seconds;
    settings.qt_band = options.qt_band;
    settings.qt_buttons = options.qt_buttons;
    const std::vector<ChildResult> results = run_children(settings, options.runs, options);
    if (results.empty())
        return;
    const std::vector<double> cpu = figure(results, "cpu_percent");
    std::cout << state_title(mode) << ":\n  CPU " << median(cpu) << " % of one core (median of " << results.size()
              << " runs of " << options.seconds << " s:";
    for (double value : cpu)
        std::cout << ' ' << value;
    std::cout << ")\n  first turn of the hue after setting up (kept looks filling): "
              << median(figure(results, "first_turn_cpu_percent")) << " %"
              << "\n  ping children " << median(figure(results, "children_cpu_percent")) << " %"
              << ", RGB steps " << median(figure(results, "rgb_steps_per_s")) << "/s"
              << ", paints/s: main window " << median(figure(results, "app_paints_per_s"))
              << ", notes " << median(figure(results, "note_paints_per_s"))
              << ", stats box " << median(figure(results, "stats_paints_per_s"))
              << "\n  kilopixels repainted/s: main window " << median(figure(results, "app_pixels_per_s")) / 1000.0
              << ", notes " << median(figure(results, "note_pixels_per_s")) / 1000.0
              << ", stats box " << median(figure(results, "stats_pixels_per_s")) / 1000.0
              << "\n  shown: notes " << results.front().figures.at("notes_visible")
              << ", stats box " << results.front().figures.at("stats_visible")
              << ", RGB timer " << (results.front().figures.at("rgb_timer_active") ? "running" : "stopped") << "\n";
}

void report_split(const Options& options)
{
    ProbeSettings settings;
    settings.mode = ProbeMode::split;
    settings.steps = options.steps;
    settings.qt_band = options.qt_band;
    settings.qt_buttons = options.qt_buttons;
    const std::vector<ChildResult> results = run_children(settings, 1, options);
    if (results.empty())
        return;
    const auto& f = results.front().figures;
    std::cout << "One RGB step (5 notes, stats box shown; median of " << options.steps
              << " steps, CPU time of all threads, paint included):\n"
              << "  main window paint     " << f.at("step_main_window_us") << " us\n"
              << "  notes' re-theming     " << f.at("step_notes_us") << " us (all 5)\n"
              << "  stats box re-theming  " << f.at("step_stats_box_us") << " us\n"
              << "  whole step            " << f.at("step_whole_us") << " us"
              << " (at one step per 35 ms: " << f.at("step_whole_us") * (1000.0 / 35.0) / 1e6 * 100.0
              << " % of one core)\n"
              << "  main window paints per step: " << f.at("main_window_paints_per_step") << "\n";
}

int drive(const Options& options)
{
    std::cout << std::fixed << std::setprecision(2);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::cout << "Cinderwatch idle cost (platform " << (platform ? platform : "offscreen")
              << (options.qt_band ? "; border band painted by Qt" : "")
              << (options.qt_buttons ? "; close buttons painted by Qt" : "") << ")\n";
    for (ProbeMode mode : options.modes) {
        if (mode == ProbeMode::startup)
            report_startup(options);
        else if (mode == ProbeMode::split)
            report_split(options);
        else
            report_cpu_state(mode, options);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const auto main_entry = std::chrono::steady_clock::now();
    if (const char* probe = std::getenv(probe_variable)) {
        ProbeSettings settings;
        if (!parse_probe(probe, settings)) {
            std::cerr << "bad " << probe_variable << " value: " << probe << '\n';
            return 2;
        }
        arm_probe(settings, main_entry);
        return cw::run_cinderwatch(argc, argv);
    }
    Options options;
    if (!parse_options(argc, argv, options)) {
        print_usage();
        return 2;
    }
    return drive(options);
}
