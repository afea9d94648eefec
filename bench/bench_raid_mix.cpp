// The cheapest-mix search on the shipped data: the literal enumeration against the fast search,
// for the heaviest targets, and the whole query set of a search for every searchable item.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"
#include "calc/raid_mix.h"
#include "calc/search_input.h"
#include "calc/structures.h"
#include "support/reference_raid_mix.h"

namespace {

using namespace cw;

const char* const heavy_targets[] = {"armored_wall", "armored_door", "garage_door", "high_external_stone_wall"};

void load_shipped()
{
    load_game_data(CINDERWATCH_SOURCE_DIR);
}

void register_args(benchmark::internal::Benchmark* bench)
{
    for (int target = 0; target < 4; ++target)
        for (int hv = 0; hv < 2; ++hv)
            bench->Args({target, hv});
}

void label(benchmark::State& state)
{
    state.SetLabel(std::string(heavy_targets[state.range(0)]) + (state.range(1) ? " +hv" : ""));
}

void BM_CheapestLiteral(benchmark::State& state)
{
    load_shipped();
    const std::string target = heavy_targets[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(test::reference_best_raid_mix(target, state.range(1) != 0));
    label(state);
}
BENCHMARK(BM_CheapestLiteral)->Apply(register_args)->Unit(benchmark::kMicrosecond);

// A search that repeats (every keystroke after the first): prices come from the cache.
void BM_CheapestFast(benchmark::State& state)
{
    load_shipped();
    const std::string target = heavy_targets[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(get_best_raid_mix(target, state.range(1) != 0));
    label(state);
}
BENCHMARK(BM_CheapestFast)->Apply(register_args)->Unit(benchmark::kMicrosecond);

// The first search after start-up: every price is worked out afresh.
void BM_CheapestFastFirstSearch(benchmark::State& state)
{
    const std::string target = heavy_targets[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        load_shipped();  // a new load empties the price cache
        state.ResumeTiming();
        benchmark::DoNotOptimize(get_best_raid_mix(target, state.range(1) != 0));
    }
    label(state);
}
BENCHMARK(BM_CheapestFastFirstSearch)->Apply(register_args)->Unit(benchmark::kMicrosecond);

// Every query the search tab asks for one typed text.
template <typename Cheapest>
void run_query_set(const std::string& text, Cheapest cheapest)
{
    const SearchValues search = read_search_text(text, 1);
    const std::string& item = search.item;
    benchmark::DoNotOptimize(pretty_name(item));
    benchmark::DoNotOptimize(get_direct_recipe(item, search.amount));
    benchmark::DoNotOptimize(get_base_cost(item, search.amount));
    benchmark::DoNotOptimize(get_recycle(item, search.amount));
    benchmark::DoNotOptimize(get_damage(item, search.amount));
    benchmark::DoNotOptimize(get_damage_title(item));
    const auto health = get_structure_health(item);
    benchmark::DoNotOptimize(get_raid(item));
    benchmark::DoNotOptimize(get_reverse_raid_options(item));
    benchmark::DoNotOptimize(is_hv_raid_item(item));
    benchmark::DoNotOptimize(is_special_raid_item(item));
    benchmark::DoNotOptimize(is_soft_side_target(item));
    benchmark::DoNotOptimize(get_eco_raid_methods(item, search.amount));
    if (health && *health > 0)
        benchmark::DoNotOptimize(cheapest(item));
}

template <typename Cheapest>
void query_every_item(benchmark::State& state, Cheapest cheapest)
{
    load_shipped();
    const std::vector<std::string> names = get_searchable_item_names();
    for (auto _ : state)
        for (const std::string& name : names)
            run_query_set(name, cheapest);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * names.size()));
    state.SetLabel(std::to_string(names.size()) + " items");
}

void BM_QuerySetEveryItemLiteral(benchmark::State& state)
{
    query_every_item(state, [](const std::string& item) { return test::reference_best_raid_mix(item); });
}
BENCHMARK(BM_QuerySetEveryItemLiteral)->Unit(benchmark::kMillisecond);

void BM_QuerySetEveryItemFast(benchmark::State& state)
{
    query_every_item(state, [](const std::string& item) { return get_best_raid_mix(item); });
}
BENCHMARK(BM_QuerySetEveryItemFast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
