// One keystroke in the real window, for every searchable item of the shipped data: the text
// set in the search field, through the whole query set, to the result view holding the laid
// out page. Reports the median and the worst item, how the time divides between the
// calculator, the page's data and the view building and laying out its document (beside
// Qt's HTML floor for the same page), and the keystroke of a typo.
#include <QAbstractTextDocumentLayout>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/result_view.h"
#include "app/search_tab.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_resolution.h"
#include "calc/page_model.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structures.h"
#include "overlays/crosshair_overlay.h"
#include "overlays/stats_overlay.h"
#include "typed_key.h"
#include "window_bench_home.h"

namespace {

using Clock = std::chrono::steady_clock;

cw::App* window = nullptr;
std::vector<std::string> items;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The view adds a long page's rest after the frame and lays the document out lazily: this
// adds the rest now and finishes the layout, so that the figures hold the whole page.
void finish_layout()
{
    window->search_tab->out->finish_page();
    benchmark::DoNotOptimize(window->search_tab->out->document()->size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void set_options(bool all_on)
{
    window->search_tab->cheapest_allow_hv->setChecked(all_on);
    window->search_tab->eco_raid_enabled->setChecked(all_on);
}

// Arg 0: the default options; arg 1: "Include HV" and "Eco Raid" on, the heaviest queries.
void BM_Keystroke(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    std::vector<std::vector<double>> per_item(items.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            window->search_tab->input->setText(QString());  // the welcome card: the next page always changes
            const auto start = Clock::now();
            window->search_tab->input->setText(QString::fromStdString(items[i]));
            finish_layout();
            const double elapsed = seconds_since(start);
            per_item[i].push_back(elapsed);
            total += elapsed;
        }
        state.SetIterationTime(total);
    }
    std::vector<double> medians;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        medians.push_back(median(per_item[i]));
        if (medians.back() > medians[worst])
            worst = i;
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["median_us"] = median(medians) * 1e6;
    state.counters["worst_us"] = medians[worst] * 1e6;
    state.SetLabel("worst: " + items[worst]);
}

// The same keystrokes taken apart as the window takes them: the queries, the page as data,
// and the result view showing it (the document built from that data and laid out once).
// Beside them, as the reference, Qt's own HTML floor: the page's markup written and set into
// the same view and laid out. Shares are of the summed time of the window's three parts;
// the worst figures are per-item medians.
void BM_KeystrokeShares(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    const cw::PageOptions options{cw::SectionFilters{}, state.range(0) != 0, state.range(0) != 0};
    const cw::Theme& theme = window->appearance.current_theme();
    const cw::page::Page empty_page;
    enum { calculator, page_data, view, html_floor, parts };
    constexpr int window_parts = html_floor;
    std::vector<std::vector<double>> times[parts];
    for (auto& part : times)
        part.resize(items.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto start = Clock::now();
            const cw::ResultsAnswers answers = cw::gather_results(items[i], 1, options);
            times[calculator][i].push_back(seconds_since(start));

            start = Clock::now();
            const cw::page::Page page = cw::results_page(answers, options, theme);
            times[page_data][i].push_back(seconds_since(start));

            window->search_tab->out->show_page(empty_page);
            start = Clock::now();
            window->search_tab->out->show_page(page);
            finish_layout();
            times[view][i].push_back(seconds_since(start));

            window->search_tab->out->setHtml(QString());
            finish_layout();
            start = Clock::now();
            window->search_tab->out->setHtml(QString::fromStdString(cw::render_results_page(answers, options, theme)));
            finish_layout();
            times[html_floor][i].push_back(seconds_since(start));
            for (int p = 0; p < window_parts; ++p)
                total += times[p][i].back();
        }
        state.SetIterationTime(total);
    }
    const char* names[parts] = {"calculator", "page", "view", "html_floor"};
    double sums[parts] = {};
    double sum = 0.0;
    std::string label;
    for (int p = 0; p < parts; ++p) {
        double worst = 0.0;
        std::size_t worst_item = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            for (double t : times[p][i])
                sums[p] += t;
            if (median(times[p][i]) > worst) {
                worst = median(times[p][i]);
                worst_item = i;
            }
        }
        if (p < window_parts)
            sum += sums[p];
        state.counters[std::string("worst_") + names[p] + "_us"] = worst * 1e6;
        label += std::string(p ? ", " : "worst: ") + names[p] + " " + items[worst_item];
    }
    state.SetLabel(label);
    for (int p = 0; p < window_parts; ++p)
        state.counters[std::string(names[p]) + "_pct"] = 100.0 * sums[p] / sum;
    // The reference against the window's own view part: under 100 % the built document is
    // the faster way to the same laid-out page.
    state.counters["view_of_html_floor_pct"] = 100.0 * sums[view] / sums[html_floor];
}

// The last keystroke of each item typed as a user types it (key press and release in the
// search field: the completer, the queries, the page, its layout and every paint that
// follows), against Qt's own cost of the page: setting the same page's markup into the same
// result view, laying it out and painting it; and beside that, the same page shown the way
// the window shows it (its document built from the page's data), laid out and painted.
//   own: the program's own code in the keystroke (reading the text, the queries, building
//        the HTML, handing it to Qt and comparing it with the page shown), as a share of the
//        whole keystroke. The median item must stay under 15 % and the worst under 25 %.
//   beyond_page: all that the keystroke costs beyond Qt's cost of the page, as a share of
//        the whole; it also holds Qt's own work for the search field and the completer.
// Lays out the view's page and paints everything that is waiting to be painted.
void settle()
{
    finish_layout();
    QCoreApplication::processEvents();
}

cw::PageOptions page_options_of_window()
{
    const cw::SearchTab& tab = *window->search_tab;
    return {cw::SectionFilters{tab.filter_direct->isChecked(), tab.filter_base->isChecked(), tab.filter_raid->isChecked(),
                               tab.filter_recycler->isChecked(), tab.filter_damage->isChecked()},
            tab.cheapest_allow_hv->isChecked(), tab.eco_raid_enabled->isChecked()};
}

// What the search tab's own code does for the text, timed alone.
double own_code_seconds(const QString& text, const QString& shown_page)
{
    const auto start = Clock::now();
    const cw::SearchValues search = window->search_tab->get_current_search_values(text);
    const cw::ResultsPage page =
        cw::build_results_page(search, page_options_of_window(), window->appearance.current_theme());
    const QString html = QString::fromStdString(page.html);
    benchmark::DoNotOptimize(html == shown_page);
    return seconds_since(start);
}

void BM_KeystrokeAgainstQt(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    const cw::page::Page empty_page;
    std::vector<std::vector<double>> whole(items.size()), page_only(items.size()), view_page(items.size()),
        own(items.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString text = QString::fromStdString(items[i]);
            // The view shows the welcome card rather than the answer to the text one letter
            // short: that text may already read as the item ("rocke" as "rocket"), and the
            // keystroke would then set no page at all.
            window->search_tab->input->setText(QString());
            {
                const QSignalBlocker keep_the_welcome_card(window->search_tab->input);
                window->search_tab->input->setText(text.chopped(1));
            }
            settle();
            const QString page_before = window->search_tab->last_results_page();

            auto start = Clock::now();
            cw::bench::press_key(window->search_tab->input, text.back());
            settle();
            whole[i].push_back(seconds_since(start));
            total += whole[i].back();
            const QString page = window->search_tab->last_results_page();

            window->search_tab->out->setHtml(page_before);
            settle();
            start = Clock::now();
            window->search_tab->out->setHtml(page);
            settle();
            page_only[i].push_back(seconds_since(start));

            const cw::ResultsPage built = cw::build_results_page(
                window->search_tab->get_current_search_values(text), page_options_of_window(),
                window->appearance.current_theme());
            window->search_tab->out->show_page(empty_page);
            settle();
            start = Clock::now();
            window->search_tab->out->show_page(built.content);
            settle();
            view_page[i].push_back(seconds_since(start));
            own[i].push_back(own_code_seconds(text, page_before));
        }
        state.SetIterationTime(total);
    }
    std::vector<double> own_shares, beyond_shares, whole_medians, page_medians, view_medians;
    std::size_t worst_own = 0, worst_beyond = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double w = median(whole[i]);
        whole_medians.push_back(w);
        page_medians.push_back(median(page_only[i]));
        view_medians.push_back(median(view_page[i]));
        own_shares.push_back(std::min(1.0, median(own[i]) / w));
        beyond_shares.push_back(std::max(0.0, w - page_medians.back()) / w);
        if (own_shares[i] > own_shares[worst_own])
            worst_own = i;
        if (beyond_shares[i] > beyond_shares[worst_beyond])
            worst_beyond = i;
    }
    state.counters["whole_median_us"] = median(whole_medians) * 1e6;
    state.counters["qt_page_median_us"] = median(page_medians) * 1e6;
    state.counters["view_page_median_us"] = median(view_medians) * 1e6;
    state.counters["own_median_pct"] = median(own_shares) * 100.0;
    state.counters["own_worst_pct"] = own_shares[worst_own] * 100.0;
    state.counters["beyond_page_median_pct"] = median(beyond_shares) * 100.0;
    state.counters["beyond_page_worst_pct"] = beyond_shares[worst_beyond] * 100.0;
    const bool within = median(own_shares) < 0.15 && own_shares[worst_own] < 0.25;
    state.SetLabel(std::string(within ? "own share within" : "own share OVER") + " 15 %/25 %; worst own: " +
                   items[worst_own] + ", worst beyond the page: " + items[worst_beyond]);
}

// A typo of each item's display name (one letter dropped from its middle), so that no rule
// but the close match reads it: the keystroke then runs that step over every known name
// before the queries or the "did you mean" card. Every item must stay within one 60 Hz frame.
std::string typo_of(const std::string& item)
{
    const std::string name = cw::pretty_name(item);
    for (std::size_t at = name.size() / 2; at < name.size(); ++at) {
        std::string typo = name;
        typo.erase(at, 1);
        if (!cw::match_name_exactly(typo))
            return typo;
    }
    return name + "x";
}

void BM_KeystrokeCloseMatch(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    std::vector<std::string> typos;
    for (const std::string& item : items)
        typos.push_back(typo_of(item));
    std::vector<std::vector<double>> per_item(items.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < typos.size(); ++i) {
            window->search_tab->input->setText(QString());
            const auto start = Clock::now();
            window->search_tab->input->setText(QString::fromStdString(typos[i]));
            finish_layout();
            const double elapsed = seconds_since(start);
            per_item[i].push_back(elapsed);
            total += elapsed;
        }
        state.SetIterationTime(total);
    }
    std::vector<double> medians;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < typos.size(); ++i) {
        medians.push_back(median(per_item[i]));
        if (medians.back() > medians[worst])
            worst = i;
    }
    const double frame = 1.0 / 60.0;
    state.counters["items"] = static_cast<double>(typos.size());
    state.counters["median_us"] = median(medians) * 1e6;
    state.counters["worst_us"] = medians[worst] * 1e6;
    state.SetLabel(std::string(medians[worst] < frame ? "within" : "OVER") + " one 60 Hz frame; worst: \"" +
                   typos[worst] + "\"");
}

// A whole-base raid plan of 20 targets, typed as players name them ("Stone Wall 3, Garage
// Door 2, ..."): the last keystroke of the list in the real search field, through the plan
// and its page to the laid-out view; Qt's own cost of that page (set into the same view, laid
// out and painted); and the calculator's part (reading the list and building the page) alone. The keystroke must stay within one 60 Hz frame.
std::string twenty_target_list()
{
    std::string list;
    int targets = 0;
    for (const std::string& item : cw::RAID_TARGET_DISPLAY_ORDER()) {
        if (targets == 20)
            break;
        if (!cw::get_structure_health(item))
            continue;
        list += (list.empty() ? "" : ", ") + cw::pretty_name(item) + " " + std::to_string(1 + targets % 4);
        ++targets;
    }
    return list;
}

void BM_KeystrokeRaidPlan(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    const QString list = QString::fromStdString(twenty_target_list());
    std::vector<double> whole, qt_page, calculator;
    for (auto _ : state) {
        window->search_tab->input->setText(QString());
        {
            const QSignalBlocker keep_the_welcome_card(window->search_tab->input);
            window->search_tab->input->setText(list.chopped(1));
        }
        settle();
        auto start = Clock::now();
        cw::bench::press_key(window->search_tab->input, list.back());
        settle();
        whole.push_back(seconds_since(start));

        const QString page = window->search_tab->last_results_page();
        window->search_tab->input->setText(QString());
        settle();
        start = Clock::now();
        window->search_tab->out->setHtml(page);
        settle();
        qt_page.push_back(seconds_since(start));

        start = Clock::now();
        const cw::SearchValues search = window->search_tab->get_current_search_values(list);
        benchmark::DoNotOptimize(cw::build_results_page(search, page_options_of_window(), window->appearance.current_theme()));
        calculator.push_back(seconds_since(start));
        state.SetIterationTime(whole.back());
    }
    const double frame = 1.0 / 60.0;
    state.counters["median_us"] = median(whole) * 1e6;
    state.counters["worst_us"] = *std::max_element(whole.begin(), whole.end()) * 1e6;
    state.counters["qt_page_median_us"] = median(qt_page) * 1e6;
    state.counters["calculator_median_us"] = median(calculator) * 1e6;
    state.SetLabel(std::string(median(whole) < frame ? "within" : "OVER") + " one 60 Hz frame");
}

// A key typed as the player types it, the last letter of each item's display name: the
// live query and its page, and the suggestion list ranked, filled and shown under the field;
// and the suggestion list's part of it alone.
void BM_KeystrokeWithSuggestions(benchmark::State& state)
{
    set_options(state.range(0) != 0);
    window->search_tab->input->setFocus();
    std::vector<std::vector<double>> per_item(items.size());
    std::vector<std::vector<double>> list_per_item(items.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const QString name = QString::fromStdString(cw::pretty_name(items[i]));
            window->search_tab->input->setText(name.chopped(1));
            const auto start = Clock::now();
            cw::bench::press_key(window->search_tab->input, name.back());
            finish_layout();
            const double elapsed = seconds_since(start);
            per_item[i].push_back(elapsed);
            total += elapsed;

            const auto list_start = Clock::now();
            window->search_tab->show_suggestions(name);
            list_per_item[i].push_back(seconds_since(list_start));
        }
        state.SetIterationTime(total);
    }
    window->search_tab->completer->popup()->hide();
    std::vector<double> medians;
    std::vector<double> list_medians;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        medians.push_back(median(per_item[i]));
        list_medians.push_back(median(list_per_item[i]));
        if (medians.back() > medians[worst])
            worst = i;
    }
    state.counters["items"] = static_cast<double>(items.size());
    state.counters["median_us"] = median(medians) * 1e6;
    state.counters["worst_us"] = medians[worst] * 1e6;
    state.counters["list_median_us"] = median(list_medians) * 1e6;
    state.counters["list_worst_us"] = *std::max_element(list_medians.begin(), list_medians.end()) * 1e6;
    state.SetLabel(std::string(medians[worst] < 1.0 / 60.0 ? "within" : "OVER") + " one 60 Hz frame; worst: " +
                   items[worst]);
}

BENCHMARK(BM_Keystroke)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeWithSuggestions)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeCloseMatch)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeShares)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeAgainstQt)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_KeystrokeRaidPlan)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv)
{
    const cw::bench::WindowBenchHome home;
    if (!home.ready())
        return 1;
    items = cw::get_searchable_item_names();

    QApplication application(argc, argv);
    cw::CrosshairOverlay overlay;
    cw::App app_window(overlay, cw::system_world());
    app_window.show();
    // Nothing but the keystrokes: no border steps, saves or pings between them.
    app_window.rgb_timer->stop();
    app_window.autosave_timer->stop();
    app_window.stats_overlay->update_timer->stop();
    QCoreApplication::processEvents();
    window = &app_window;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
