// Game data built from the input out of real item keys and edge numbers (zero, negative,
// tiny, huge, 64-bit limits, reals that look whole, values that are no numbers), loaded as
// the data files would be, then every answer the program gives: each query, the raid and
// damage lookups, the eco raid, the cheapest mix and the results page with its cards, for
// every key the tables hold. Nothing may crash, hang or trip a sanitizer; a cheapest mix
// must reach the target's health and its overkill must never be negative.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/builtin_tables.h"
#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "calc/raid_mix.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structure_tables.h"
#include "calc/structures.h"
#include "fuzz_queries.h"
#include "style/theme_table.h"

namespace {

using Json = nlohmann::ordered_json;

// Every key the shipped data, the built-in tables and the raid rows name.
std::vector<std::string> real_keys;

void add_keys_of(std::set<std::string>& keys, const cw::AmountMap& map)
{
    for (const auto& [key, amount] : map)
        keys.insert(key);
}

std::vector<std::string> collect_real_keys()
{
    std::set<std::string> keys;
    for (const auto& [key, entry] : cw::DATA) {
        keys.insert(key);
        if (entry.craft)
            add_keys_of(keys, *entry.craft);
        if (entry.damage)
            add_keys_of(keys, *entry.damage);
    }
    for (const auto& [target, entry] : cw::RAID) {
        keys.insert(target);
        add_keys_of(keys, entry.raid);
    }
    for (const auto& [item, outputs] : cw::RECYCLER) {
        keys.insert(item);
        add_keys_of(keys, outputs);
    }
    for (const auto& [alternative, canonical] : cw::CANONICAL_ITEM_ALIASES())
        keys.insert({alternative, canonical});
    for (const auto& [alternative, canonical] : cw::CANONICAL_STRUCTURE_ALIASES())
        keys.insert({alternative, canonical});
    for (const auto& [key, alternatives] : cw::STRUCTURE_ALIAS_SETS()) {
        keys.insert(key);
        keys.insert(alternatives.begin(), alternatives.end());
    }
    for (const auto& [target, methods] : cw::ECO_RAID_METHODS())
        keys.insert(target);
    return {keys.begin(), keys.end()};
}

const Json& edge_value(FuzzedDataProvider& input)
{
    static const std::vector<Json> values = {
        0, 1, 2, 3, 4, 7, 10, 47, 150, 1000, 20000, 20001, -1, -1000,
        0.5, 0.1, 1.5, 2.0, 1000.0, 3.9999999, 1e-9, 5e-324, 1e-300, 1e300, 1.7976931348623157e308, -0.0, -2.5,
        9007199254740993LL, std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::uint64_t>::max(),
        // Not numbers at all.
        "12", "", nullptr, true, Json::array({1}), Json::object(),
    };
    return values[input.ConsumeIntegralInRange<std::size_t>(0, values.size() - 1)];
}

const std::string& real_key(FuzzedDataProvider& input)
{
    return real_keys[input.ConsumeIntegralInRange<std::size_t>(0, real_keys.size() - 1)];
}

// A map of a few real keys to edge values; raid maps also get continuation keys.
Json key_map(FuzzedDataProvider& input, std::size_t most, bool raid_methods = false)
{
    Json map = Json::object();
    for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, most); n > 0; --n) {
        std::string key = real_key(input);
        if (raid_methods) {
            switch (input.ConsumeIntegralInRange(0, 5)) {
            case 0: key = "+" + key; break;
            case 1: key = "+ " + key; break;
            default: break;
            }
        }
        map[key] = edge_value(input);
    }
    return map;
}

// A value of the wrong shape in place of an object, now and then.
Json object_or_not(FuzzedDataProvider& input, Json object)
{
    return input.ConsumeIntegralInRange(0, 15) == 0 ? edge_value(input) : object;
}

Json items_file(FuzzedDataProvider& input)
{
    Json items = Json::object();
    for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 24); n > 0; --n) {
        Json entry = Json::object();
        const auto fields = input.ConsumeIntegral<std::uint8_t>();
        if (fields & 1)
            entry["display_name"] = input.ConsumeBool() ? Json("Piece") : edge_value(input);
        if (fields & 2)
            entry["craft"] = object_or_not(input, key_map(input, 5));
        if (fields & 4)
            entry["craft_yield"] = edge_value(input);
        if (fields & 8)
            entry["damage"] = object_or_not(input, key_map(input, 6));
        if (fields & 16)
            entry["health"] = edge_value(input);
        if (fields & 32)
            entry["type"] = input.ConsumeBool() ? "explosive" : "structure";
        items[real_key(input)] = object_or_not(input, entry);
    }
    return items;
}

Json raid_file(FuzzedDataProvider& input)
{
    Json raid = Json::object();
    for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 12); n > 0; --n)
        raid[real_key(input)] = object_or_not(input, Json{{"raid", object_or_not(input, key_map(input, 6, true))}});
    return raid;
}

Json recycler_file(FuzzedDataProvider& input)
{
    Json recycler = Json::object();
    for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 8); n > 0; --n)
        recycler[real_key(input)] = object_or_not(input, key_map(input, 4));
    return recycler;
}

void require(bool condition, const char* what, const std::string& target)
{
    if (!condition) {
        std::fprintf(stderr, "%s: %s\n", what, target.c_str());
        std::abort();
    }
}

// The plan's damage summed as the search sums it must reach the health.
void check_mix(const std::string& target, const cw::RaidMix& mix)
{
    const double health = *cw::get_structure_health(target);
    double total_damage = 0.0;
    require(!mix.parts.empty() && mix.parts.size() <= 2, "a mix of no or more than two items", target);
    for (const auto& [item, count] : mix.parts) {
        require(count >= 1, "a mix part of no items", target);
        const auto damage = cw::get_planning_damage(item, target, health);
        require(damage && *damage > 0, "a mix part that does no damage", target);
        total_damage += static_cast<double>(count) * *damage;
    }
    require(total_damage >= health, "a mix that does not reach the health", target);
    require(mix.overkill >= 0.0, "a mix with negative overkill", target);
}

void answer_everything(FuzzedDataProvider& input)
{
    cw::fuzz::ask_every_query();

    std::set<std::string> keys;
    for (const auto& [key, entry] : cw::DATA)
        keys.insert(key);
    for (const auto& [key, entry] : cw::RAID)
        keys.insert(key);
    for (const auto& [alternative, canonical] : cw::CANONICAL_ITEM_ALIASES())
        keys.insert(alternative);

    const cw::Theme& theme =
        cw::THEMES()[input.ConsumeIntegralInRange<std::size_t>(0, cw::THEMES().size() - 1)].second;
    for (const std::string& key : keys) {
        (void)cw::get_raid(key);
        (void)cw::get_reverse_raid_options(key);
        (void)cw::get_damage_title(key);
        for (const bool include_hv : {false, true}) {
            if (const auto mix = cw::get_best_raid_mix(key, include_hv))
                check_mix(key, *mix);
        }
        // Amounts of 1, a few, and as many as the amount box holds.
        const std::int64_t amount = std::int64_t{1} << input.ConsumeIntegralInRange(0, 20);
        (void)cw::get_eco_raid_methods(key, amount);
        cw::PageOptions options;
        options.include_hv = input.ConsumeBool();
        options.eco_raid = input.ConsumeBool();
        (void)cw::build_results_page({key, amount}, options, theme);
    }
    // The text a user types, read as the search field reads it.
    (void)cw::build_results_page(cw::read_search_text(real_key(input) + " 4", 1), cw::PageOptions{}, theme);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cw::load_game_data(CINDERWATCH_SOURCE_DIR);
    real_keys = collect_real_keys();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const Json items = items_file(input);
    const Json raid = raid_file(input);
    const Json recycler = recycler_file(input);
    try {
        cw::load_game_data_from_texts(items.dump(), raid.dump(), recycler.dump());
    } catch (const cw::DataLoadError&) {
        return 0;  // reported to the user; the answers below would be those of the last load
    }
    answer_everything(input);
    return 0;
}
