// What a keystroke costs the player: from the key event in the search field to the end of
// the main window's repaint that shows the new page, handed over to the display server (on
// X11 the server has answered a round trip after the frame). Every searchable item, its last
// letter typed over the welcome card, with the default options and with "Include HV" and
// "Eco Raid" on; beside each, what follows the frame (the rest of a long page, added below
// the view) and Qt's floor for the same page: setting it into the same view, its layout and
// paint.
// Then the first keystroke after start for the heaviest pages, each in a freshly started
// program (run_cinderwatch, as shipped) with a private HOME. See the README's performance
// section.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/outside_world.h"
#include "app/program.h"
#include "app/search_tab.h"
#include "bench/child_run.h"
#include "bench/display_round_trip.h"
#include "bench/typed_key.h"
#include "calc/game_data.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/stats_overlay.h"
#include "window_bench_home.h"

// The stats box pings as soon as it exists: a benchmark build must ping only this machine.
static_assert(std::string_view(CINDERWATCH_DEFAULT_PING_HOST) == "127.0.0.1" ||
                  std::string_view(CINDERWATCH_DEFAULT_PING_HOST) == "::1",
              "the benchmark pings; build it with CINDERWATCH_DEFAULT_PING_HOST=127.0.0.1 (the test preset)");

namespace {

using Clock = std::chrono::steady_clock;

constexpr double frame_ms = 1000.0 / 60.0;
// Set in a child: "item:idle_ms:options" (options 1 for "Include HV" and "Eco Raid" on).
constexpr const char* child_variable = "CINDERWATCH_FIRST_KEYSTROKE";
// A player's pause between the keystrokes before the timed one and the timed one.
constexpr int pause_before_key_ms = 150;

double ms_between(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double ms_since(Clock::time_point start) { return ms_between(start, Clock::now()); }

// CPU time of all threads: what the keystroke's own work took, apart from the waits a busy
// machine adds to its wall time.
double process_cpu_ms()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double worst(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

// Delivers what is waiting (the repaint among it), has the display server catch up with
// what was handed to it, and delivers what that brought.
void paint_and_hand_over() { QGuiApplication::sync(); }

// When the window's next frame is done: it catches the window's update request, has the
// window paint and hand over that frame, and waits for the display server to answer a
// round trip after it. What the program goes on to do once the frame is out (a long page
// adds its part below the view) is not part of it.
class FrameClock : public QObject {
public:
    explicit FrameClock(QWidget& window) : window_(window) { window.installEventFilter(this); }

    void arm() { armed_ = true; }
    // Runs the event loop until the frame is done; false if none came within a second.
    bool wait()
    {
        QElapsedTimer waited;
        waited.start();
        while (armed_ && waited.elapsed() < 1000)
            QCoreApplication::processEvents();
        return !armed_;
    }
    Clock::time_point done_at() const { return done_at_; }
    double done_cpu_ms() const { return done_cpu_ms_; }

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (!armed_ || painting_ || target != &window_ || event->type() != QEvent::UpdateRequest)
            return false;
        painting_ = true;
        QCoreApplication::sendEvent(target, event);
        painting_ = false;
        cw::bench::display_round_trip();
        done_at_ = Clock::now();
        done_cpu_ms_ = process_cpu_ms();
        armed_ = false;
        return true;
    }

private:
    QWidget& window_;
    bool armed_ = false;
    bool painting_ = false;
    Clock::time_point done_at_;
    double done_cpu_ms_ = 0;
};

void set_options(cw::App& window, bool all_on)
{
    window.search_tab->cheapest_allow_hv->setChecked(all_on);
    window.search_tab->eco_raid_enabled->setChecked(all_on);
}

// The field holds the item's text but its last letter, the view still the welcome card: the
// letter then always brings a new page.
void stand_before_last_letter(cw::App& window, const QString& text)
{
    window.search_tab->input->setText(QString());
    const QSignalBlocker keep_the_welcome_card(window.search_tab->input);
    window.search_tab->input->setText(text.chopped(1));
}

// Counts the result view's paints, so that a keystroke whose page was never painted in the
// timed span shows up rather than looking fast.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// ---- the first keystroke, inside a freshly started program ----

struct FirstKeystroke {
    std::string item;
    int idle_ms = 1000;
    bool all_options = true;
};

std::string format_first(const FirstKeystroke& first)
{
    return first.item + ':' + std::to_string(first.idle_ms) + ':' + (first.all_options ? "1" : "0");
}

bool parse_first(const std::string& text, FirstKeystroke& first)
{
    const size_t a = text.find(':');
    const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos)
        return false;
    try {
        first.item = text.substr(0, a);
        first.idle_ms = std::stoi(text.substr(a + 1, b - a - 1));
        first.all_options = text.substr(b + 1) == "1";
    } catch (const std::exception&) {
        return false;
    }
    return !first.item.empty() && first.idle_ms >= 0;
}

void report(const char* name, double value) { std::cout << "probe " << name << ' ' << value << '\n' << std::flush; }

// Rides inside the program: waits for the main window's first frame, lets the program idle
// as a player would before typing, then types the item's last letter and times it.
class FirstKeystrokeProbe : public QObject {
public:
    FirstKeystrokeProbe(FirstKeystroke first, Clock::time_point main_entry) : first_(first), main_entry_(main_entry) {}

    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !window_) {
            if (auto* app = qobject_cast<cw::App*>(target)) {
                window_ = app;
                QTimer::singleShot(0, this, &FirstKeystrokeProbe::first_frame_done);
            }
        }
        if (event->type() == QEvent::Paint && window_ && target == window_->search_tab->out->viewport())
            ++view_paints_;
        return false;
    }

private:
    void first_frame_done()
    {
        report("first_frame_ms", ms_since(main_entry_));
        QTimer::singleShot(first_.idle_ms, this, [this] {
            set_options(*window_, first_.all_options);
            stand_before_last_letter(*window_, QString::fromStdString(first_.item));
            QTimer::singleShot(pause_before_key_ms, this, &FirstKeystrokeProbe::type_last_letter);
        });
    }

    void type_last_letter()
    {
        const QString text = QString::fromStdString(first_.item);
        FrameClock frame(*window_);
        const int paints_before = view_paints_;
        frame.arm();
        const double cpu_start = process_cpu_ms();
        const auto start = Clock::now();
        cw::bench::press_key(window_->search_tab->input, text.back());
        const bool framed = frame.wait();
        const bool painted = view_paints_ > paints_before;
        report("keystroke_ms", ms_between(start, frame.done_at()));
        report("keystroke_cpu_ms", frame.done_cpu_ms() - cpu_start);
        report("painted", framed && painted ? 1 : 0);
        report("done", 1);
        QCoreApplication::quit();
    }

    FirstKeystroke first_;
    Clock::time_point main_entry_;
    QPointer<cw::App> window_;
    int view_paints_ = 0;
};

std::optional<FirstKeystroke> child_task;
Clock::time_point child_main_entry;

// Runs inside the QApplication constructor, before the program builds any window.
void install_first_keystroke_probe()
{
    if (!child_task)
        return;
    auto* probe = new FirstKeystrokeProbe(*child_task, child_main_entry);
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

// ---- the driver ----

struct Options {
    int runs = 10;
    int first_runs = 5;
    int heaviest = 5;
    int idle_ms = 1000;
    bool every_item = false;
    bool show_child_errors = false;
    std::vector<std::string> items;  // empty: every searchable item
};

void print_usage()
{
    std::cout << "usage: bench_keystroke_paint [--runs N] [--first-runs M] [--heaviest K] [--idle MS]\n"
                 "                             [--items a,b,...] [--all] [--child-errors]\n"
                 "  --runs N        timed keystrokes per item and option set, after one untimed pass (default 10)\n"
                 "  --first-runs M  fresh starts per heavy page for the first keystroke; 0 skips them (default 5)\n"
                 "  --heaviest K    how many of the heaviest pages get a first keystroke (default 5)\n"
                 "  --idle MS       how long the fresh program idles after its first frame before typing (default 1000)\n"
                 "  --items LIST    only these items (comma-separated keys)\n"
                 "  --all           a line for every item, not only the slowest\n"
                 "  --child-errors  let the started programs' standard error through\n";
}

std::vector<std::string> split_list(const std::string& list)
{
    std::vector<std::string> parts;
    std::istringstream words(list);
    for (std::string part; std::getline(words, part, ',');)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

bool parse_options(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--all") {
            options.every_item = true;
            continue;
        }
        if (name == "--child-errors") {
            options.show_child_errors = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[++i];
        try {
            if (name == "--runs")
                options.runs = std::stoi(value);
            else if (name == "--first-runs")
                options.first_runs = std::stoi(value);
            else if (name == "--heaviest")
                options.heaviest = std::stoi(value);
            else if (name == "--idle")
                options.idle_ms = std::stoi(value);
            else if (name == "--items")
                options.items = split_list(value);
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return options.runs > 0 && options.first_runs >= 0 && options.heaviest >= 0 && options.idle_ms >= 0;
}

struct ItemTimes {
    std::string item;
    std::vector<double> keystroke_ms;
    std::vector<double> keystroke_cpu_ms;
    std::vector<double> rest_ms;
    std::vector<double> floor_ms;
    int unpainted = 0;
};

// One keystroke, what followed its frame, and Qt's floor for the page it brought.
void time_item(cw::App& window, FrameClock& frame, const PaintCounter& counter, ItemTimes& times, bool record)
{
    const QString text = QString::fromStdString(times.item);
    stand_before_last_letter(window, text);
    paint_and_hand_over();
    const QString page_before = window.search_tab->last_results_page();

    const int paints_before = counter.paints;
    frame.arm();
    const double cpu_start = process_cpu_ms();
    auto start = Clock::now();
    cw::bench::press_key(window.search_tab->input, text.back());
    const bool framed = frame.wait();
    const bool painted = framed && counter.paints > paints_before;
    const double keystroke = ms_between(start, frame.done_at());
    const double keystroke_cpu = frame.done_cpu_ms() - cpu_start;
    // The rest of a long page, added below the view after the frame, and its repaint.
    paint_and_hand_over();
    const double rest = ms_since(frame.done_at());
    const QString page = window.search_tab->last_results_page();

    window.search_tab->out->setHtml(page_before);
    paint_and_hand_over();
    start = Clock::now();
    window.search_tab->out->setHtml(page);
    paint_and_hand_over();
    const double floor = ms_since(start);
    if (!record)
        return;
    times.keystroke_ms.push_back(keystroke);
    times.keystroke_cpu_ms.push_back(keystroke_cpu);
    times.rest_ms.push_back(rest);
    times.floor_ms.push_back(floor);
    times.unpainted += painted ? 0 : 1;
}

std::vector<ItemTimes> time_items(cw::App& window, FrameClock& frame, const PaintCounter& counter,
                                  const std::vector<std::string>& items, bool all_options, int runs)
{
    set_options(window, all_options);
    std::vector<ItemTimes> times;
    for (const std::string& item : items)
        times.push_back({item, {}, {}, {}, {}, 0});
    // The first pass fills what the process keeps (icons, fonts, glyphs); the first keystroke
    // after start is measured on its own, in fresh programs.
    for (int run = -1; run < runs; ++run)
        for (ItemTimes& item : times)
            time_item(window, frame, counter, item, run >= 0);
    return times;
}

void print_item_line(const ItemTimes& t)
{
    std::cout << "    " << std::left << std::setw(34) << t.item << std::right << std::setw(8) << median(t.keystroke_ms)
              << std::setw(8) << worst(t.keystroke_ms) << std::setw(10) << median(t.floor_ms) << std::setw(8)
              << worst(t.floor_ms) << std::setw(9) << median(t.keystroke_cpu_ms) << std::setw(8)
              << worst(t.keystroke_cpu_ms) << (worst(t.keystroke_ms) > frame_ms ? "  over a frame" : "")
              << (t.unpainted ? "  NOT PAINTED in " + std::to_string(t.unpainted) + " runs" : "") << '\n';
}

void report_option_set(const char* title, std::vector<ItemTimes> times, const Options& options)
{
    std::vector<double> medians, floors, cpu_medians, cpu_worsts, rest_medians;
    int over = 0, over_in_cpu = 0, unpainted = 0;
    std::string slowest_rest_item;
    double slowest_rest_ms = -1.0;
    for (const ItemTimes& t : times) {
        medians.push_back(median(t.keystroke_ms));
        rest_medians.push_back(median(t.rest_ms));
        if (worst(t.rest_ms) > slowest_rest_ms) {
            slowest_rest_ms = worst(t.rest_ms);
            slowest_rest_item = t.item;
        }
        floors.push_back(median(t.floor_ms));
        cpu_medians.push_back(median(t.keystroke_cpu_ms));
        cpu_worsts.push_back(worst(t.keystroke_cpu_ms));
        over += worst(t.keystroke_ms) > frame_ms ? 1 : 0;
        over_in_cpu += worst(t.keystroke_cpu_ms) > frame_ms ? 1 : 0;
        unpainted += t.unpainted;
    }
    std::sort(times.begin(), times.end(),
              [](const ItemTimes& a, const ItemTimes& b) { return worst(a.keystroke_ms) > worst(b.keystroke_ms); });
    std::cout << title << " (" << times.size() << " items, " << options.runs << " runs each):\n"
              << "  keystroke to painted view: median item " << median(medians) << " ms, slowest median "
              << *std::max_element(medians.begin(), medians.end()) << " ms, worst run " << worst(times.front().keystroke_ms)
              << " ms (" << times.front().item << ")\n"
              << "  Qt's floor (the page alone): median item " << median(floors) << " ms, slowest median "
              << *std::max_element(floors.begin(), floors.end()) << " ms\n"
              << "  CPU time of the keystroke: median item " << median(cpu_medians) << " ms, slowest median "
              << *std::max_element(cpu_medians.begin(), cpu_medians.end()) << " ms, worst run "
              << *std::max_element(cpu_worsts.begin(), cpu_worsts.end()) << " ms\n"
              << "  items whose worst run is over one 60 Hz frame (" << frame_ms << " ms): " << over
              << " in wall time, " << over_in_cpu << " in CPU time\n"
              << "  after the frame, the rest of the page and its repaint: median item " << median(rest_medians)
              << " ms, worst run " << slowest_rest_ms << " ms (" << slowest_rest_item << ")\n";
    if (unpainted)
        std::cout << "  keystrokes whose view was not painted in the timed span: " << unpainted << "\n";
    std::cout << "    item                              median   worst  floor med  worst  cpu med  worst\n";
    const size_t shown = options.every_item ? times.size() : std::min<size_t>(times.size(), 10);
    for (size_t i = 0; i < shown; ++i)
        print_item_line(times[i]);
}

// The pages whose floor is the highest: the ones a cold start hurts most.
std::vector<std::string> heaviest_pages(std::vector<ItemTimes> times, int count)
{
    std::sort(times.begin(), times.end(),
              [](const ItemTimes& a, const ItemTimes& b) { return median(a.floor_ms) > median(b.floor_ms); });
    std::vector<std::string> items;
    for (int i = 0; i < count && i < static_cast<int>(times.size()); ++i)
        items.push_back(times[i].item);
    return items;
}

void report_first_keystrokes(const std::vector<std::string>& items, const Options& options)
{
    std::cout << "First keystroke after start (\"Include HV\" and \"Eco Raid\" on; typed " << options.idle_ms
              << " ms after the first frame; " << options.first_runs << " starts each):\n"
              << "    item                              median   worst  cpu med  worst  first frame (ms after main(), median)\n";
    int over = 0;
    for (const std::string& item : items) {
        std::vector<double> keystrokes, cpu, first_frames;
        int failures = 0, unpainted = 0;
        while (static_cast<int>(keystrokes.size()) < options.first_runs && failures < options.first_runs) {
            const cw::bench::ChildResult result = cw::bench::run_child(
                child_variable, format_first({item, options.idle_ms, true}), 60.0, options.show_child_errors);
            if (!result.ok) {
                ++failures;
                std::cout << "    (a start failed: " << result.failure << ")\n";
                continue;
            }
            keystrokes.push_back(result.figures.at("keystroke_ms"));
            cpu.push_back(result.figures.at("keystroke_cpu_ms"));
            first_frames.push_back(result.figures.at("first_frame_ms"));
            unpainted += result.figures.at("painted") ? 0 : 1;
        }
        if (keystrokes.empty())
            continue;
        over += worst(keystrokes) > frame_ms ? 1 : 0;
        std::cout << "    " << std::left << std::setw(34) << item << std::right << std::setw(8) << median(keystrokes)
                  << std::setw(8) << worst(keystrokes) << std::setw(9) << median(cpu) << std::setw(8) << worst(cpu)
                  << std::setw(12) << median(first_frames)
                  << (worst(keystrokes) > frame_ms ? "  over a frame" : "")
                  << (unpainted ? "  NOT PAINTED in " + std::to_string(unpainted) + " starts" : "") << '\n';
    }
    std::cout << "  pages whose worst first keystroke is over one 60 Hz frame: " << over << " of " << items.size()
              << '\n';
}

// Until the window is on screen and its fade-in is over, so the first timed keystroke
// paints into a settled window.
void wait_until_shown(cw::App& window)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000 && !(window.windowHandle() && window.windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    waited.restart();
    while (waited.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int drive(int argc, char** argv, const Options& options)
{
    const cw::bench::WindowBenchHome home;
    if (!home.ready())
        return 1;
    const std::vector<std::string> items = options.items.empty() ? cw::get_searchable_item_names() : options.items;

    std::vector<ItemTimes> all_options;
    {
        QApplication application(argc, argv);
        std::cout << std::fixed << std::setprecision(2) << "Cinderwatch keystroke to paint (platform "
                  << QGuiApplication::platformName().toStdString() << ")\n";
        cw::CrosshairOverlay overlay;
        cw::App window(overlay, cw::system_world());
        window.show();
        // Nothing but the keystrokes: no border steps, saves or pings between them.
        window.rgb_timer->stop();
        window.autosave_timer->stop();
        window.stats_overlay->update_timer->stop();
        wait_until_shown(window);
        PaintCounter counter;
        window.search_tab->out->viewport()->installEventFilter(&counter);
        FrameClock frame(window);

        report_option_set("Default options", time_items(window, frame, counter, items, false, options.runs), options);
        all_options = time_items(window, frame, counter, items, true, options.runs);
        report_option_set("\"Include HV\" and \"Eco Raid\" on", all_options, options);
    }
    if (options.first_runs > 0 && options.heaviest > 0)
        report_first_keystrokes(heaviest_pages(all_options, options.heaviest), options);
    return 0;
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install_first_keystroke_probe)

int main(int argc, char** argv)
{
    if (const char* task = std::getenv(child_variable)) {
        child_main_entry = Clock::now();
        FirstKeystroke first;
        if (!parse_first(task, first)) {
            std::cerr << "bad " << child_variable << " value: " << task << '\n';
            return 2;
        }
        child_task = first;
        return cw::run_cinderwatch(argc, argv);
    }
    Options options;
    if (!parse_options(argc, argv, options)) {
        print_usage();
        return 2;
    }
    return drive(argc, argv, options);
}
