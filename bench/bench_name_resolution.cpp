// Reading what players type, on the shipped data: every name of the aliases file, every
// display name, and 1,000 random typos of display names, each read as the search field
// reads it and, when no rule answers, with its "did you mean" candidates, as the results
// page asks for them. Reports the median and the worst name against one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_aliases.h"
#include "calc/name_resolution.h"
#include "calc/search_input.h"

namespace {

using namespace cw;
using Clock = std::chrono::steady_clock;

constexpr double frame_us = 1e6 / 60.0;

void load_shipped()
{
    static bool loaded = false;
    if (!loaded)
        load_game_data(CINDERWATCH_SOURCE_DIR);
    loaded = true;
}

// What one keystroke asks of the name resolution for a text.
void read_name(const std::string& text)
{
    const SearchValues search = read_search_text(text, 1);
    if (search.matched_by == MatchRule::none)
        benchmark::DoNotOptimize(did_you_mean_candidates(search.item));
    benchmark::DoNotOptimize(search);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void read_every_name(benchmark::State& state, const std::vector<std::string>& names)
{
    std::vector<std::vector<double>> per_name(names.size());
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto start = Clock::now();
            read_name(names[i]);
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            per_name[i].push_back(elapsed);
            total += elapsed;
        }
        state.SetIterationTime(total);
    }
    std::vector<double> medians;
    std::size_t worst = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        medians.push_back(median(per_name[i]) * 1e6);
        if (medians[i] > medians[worst])
            worst = i;
    }
    state.counters["names"] = static_cast<double>(names.size());
    state.counters["median_us"] = median(medians);
    state.counters["worst_us"] = medians[worst];
    state.SetLabel(std::string(medians[worst] < frame_us ? "within" : "OVER") + " one 60 Hz frame; worst: \"" +
                   names[worst] + "\"");
}

void BM_ReadEveryAlias(benchmark::State& state)
{
    load_shipped();
    std::vector<std::string> names;
    for (const NameAlias& alias : NAME_ALIASES)
        names.push_back(alias.name);
    read_every_name(state, names);
}

void BM_ReadEveryDisplayName(benchmark::State& state)
{
    load_shipped();
    std::vector<std::string> names;
    for (const std::string& key : get_searchable_item_names())
        names.push_back(pretty_name(key));
    read_every_name(state, names);
}

// One or two slips in a random display name: a letter dropped, added, replaced, or two
// neighbours swapped. The seed is fixed, so every run reads the same typos.
struct Typo {
    std::string text;
    std::string item;
};

std::vector<Typo> random_typos(std::size_t count)
{
    std::mt19937 random(19);
    const std::vector<std::string> keys = get_searchable_item_names();
    const auto pick = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
    std::vector<Typo> typos;
    while (typos.size() < count) {
        const std::string& key = keys[pick(keys.size())];
        std::string name = lower_text(pretty_name(key));
        const std::size_t slips = 1 + pick(2);
        for (std::size_t s = 0; s < slips && name.size() > 2; ++s) {
            const std::size_t at = pick(name.size() - 1);
            const char letter = static_cast<char>('a' + pick(26));
            switch (pick(4)) {
            case 0: name.erase(at, 1); break;
            case 1: name.insert(at, 1, letter); break;
            case 2: name[at] = letter; break;
            default: std::swap(name[at], name[at + 1]); break;
            }
        }
        typos.push_back({name, key});
    }
    return typos;
}

void BM_ReadRandomTypos(benchmark::State& state)
{
    load_shipped();
    std::vector<std::string> texts;
    std::size_t right = 0, wrong = 0;
    for (const Typo& typo : random_typos(1000)) {
        texts.push_back(typo.text);
        const SearchValues search = read_search_text(typo.text, 1);
        if (search.matched_by != MatchRule::none)
            ++(search.item == typo.item ? right : wrong);
    }
    read_every_name(state, texts);
    // How the typos were read: the item typed, another item, or none ("did you mean").
    state.counters["right_item_pct"] = 100.0 * static_cast<double>(right) / static_cast<double>(texts.size());
    state.counters["other_item_pct"] = 100.0 * static_cast<double>(wrong) / static_cast<double>(texts.size());
}

BENCHMARK(BM_ReadEveryAlias)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_ReadEveryDisplayName)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_ReadRandomTypos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
