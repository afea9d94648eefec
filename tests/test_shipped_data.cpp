// Checks on the data files the program ships, loaded through the program's own loader: what
// must hold in any correct data, and a table of figures every player knows.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/builtin_tables.h"
#include "calc/cards.h"
#include "calc/game_data.h"
#include "calc/item_icons.h"
#include "calc/queries.h"
#include "calc/raid_mix.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structures.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

// Items whose counts live in the eco raid table: they carry no structure damage, so the
// cheapest mix stays a mix of explosives, ammunition and fire.
const std::set<std::string> kEcoItems = {"wooden_spear", "stone_spear", "pickaxe", "machete",
                                         "longsword", "eoka_pistol", "handmade_shell"};

nlohmann::ordered_json read_shipped(const std::string& file)
{
    std::ifstream in(test::shipped_resources() / "data" / file);
    return nlohmann::ordered_json::parse(in);
}

double health_of(const std::string& key)
{
    const ItemEntry* entry = DATA.find(key);
    return entry && entry->health.is_number() ? entry->health.get<double>() : 0.0;
}

class ShippedData : public ::testing::Test {
protected:
    void SetUp() override { test::load_shipped_data(); }
};

TEST_F(ShippedData, LoaderKeepsEveryMemberOfTheFiles)
{
    // The loader drops wrong-shaped members silently; shipped files must lose nothing.
    const auto items = read_shipped("items_base.json");
    EXPECT_GE(items.size(), 120u);
    for (const auto& [key, entry] : items.items())
        EXPECT_TRUE(DATA.contains(key)) << key;
    // The file gives every built-in item its own entry with the game's figures.
    for (const auto& [key, entry] : SYNTHETIC_ITEM_DATA())
        EXPECT_TRUE(items.contains(key)) << key;

    const auto raid = read_shipped("raid.json");
    for (const auto& [target, entry] : raid.items()) {
        const RaidEntry* loaded = RAID.find(target);
        ASSERT_NE(loaded, nullptr) << target;
        for (const auto& [method, count] : entry.at("raid").items())
            EXPECT_TRUE(loaded->raid.contains(method)) << target << " " << method;
    }
    const auto recycler = read_shipped("recycler.json");
    for (const auto& [item, outputs] : recycler.items()) {
        const AmountMap* loaded = RECYCLER.find(item);
        ASSERT_NE(loaded, nullptr) << item;
        EXPECT_EQ(loaded->size(), outputs.size()) << item;
    }
}

TEST_F(ShippedData, RecipesNameKnownItemsAndNeverLeadBack)
{
    std::set<std::string> done;
    // Depth-first walk; a key met again on the current path is a cycle.
    std::function<void(const std::string&, std::vector<std::string>&)> visit =
        [&](const std::string& key, std::vector<std::string>& path) {
            if (std::find(path.begin(), path.end(), key) != path.end()) {
                ADD_FAILURE() << "recipe cycle through " << key;
                return;
            }
            if (done.count(key))
                return;
            const ItemEntry* entry = DATA.find(key);
            ASSERT_NE(entry, nullptr) << "unknown ingredient " << key << " in " << path.back();
            path.push_back(key);
            if (entry->craft)
                for (const auto& [ingredient, amount] : *entry->craft) {
                    EXPECT_TRUE(amount.is_whole() && amount.whole_value() > 0)
                        << key << " needs " << ingredient;
                    visit(ingredient, path);
                }
            path.pop_back();
            done.insert(key);
        };
    for (const auto& [key, entry] : DATA) {
        std::vector<std::string> path;
        visit(key, path);
    }
}

TEST_F(ShippedData, EveryStructureHasHealthAndEveryTargetIsAStructure)
{
    for (const auto& [key, entry] : DATA) {
        if (!entry.health.is_null()) {
            EXPECT_GT(health_of(key), 0.0) << key;
        }
        if (entry.damage_as) {
            EXPECT_EQ(health_of(key), health_of(*entry.damage_as)) << key;
        }
    }
    for (const auto& [target, entry] : RAID) {
        EXPECT_GT(health_of(target), 0.0) << target;
        for (const auto& [method, count] : entry.raid)
            EXPECT_TRUE(count.is_whole() && count.whole_value() > 0) << target << " " << method;
    }
}

TEST_F(ShippedData, EveryTargetHasAHealthAndAMethod)
{
    EXPECT_GE(RAID.size(), 150u);
    for (const auto& [target, entry] : RAID) {
        EXPECT_GT(health_of(target), 0.0) << target;
        EXPECT_FALSE(entry.raid.empty()) << target;
        for (const std::string& method : entry.uncertain)
            EXPECT_TRUE(entry.raid.contains(method)) << target << " marks " << method;
    }
}

TEST_F(ShippedData, DamageFiguresAgreeWithTheRaidCounts)
{
    // Where the data holds a damage per item d against a target of health H that N items
    // destroy, d*N >= H and d*(N-1) < H: the raid card, the reverse lookup and the cheapest mix
    // agree. Building blocks share their grade wall's figures.
    int figures = 0;
    for (const auto& [target, entry] : RAID) {
        const double health = health_of(target);
        for (const auto& [method, count] : entry.raid) {
            if (method.front() == '+')
                continue;
            ASSERT_NE(DATA.find(method), nullptr) << method;
            const auto damage = get_damage_against_target(method, target);
            if (!damage)
                continue;
            ++figures;
            EXPECT_FALSE(is_uncertain_raid_count(target, method)) << method << " against " << target;
            const auto n = static_cast<double>(count.whole_value());
            EXPECT_GE(*damage * n, health) << method << " x" << n << " against " << target;
            EXPECT_LT(*damage * (n - 1), health) << method << " x" << n << " against " << target;
        }
    }
    EXPECT_GT(figures, 1000);
    for (const auto& [key, entry] : DATA) {
        if (!entry.damage)
            continue;
        EXPECT_FALSE(kEcoItems.count(key)) << key;
        for (const auto& [target, value] : *entry.damage) {
            const RaidEntry* raid = RAID.find(target);
            EXPECT_TRUE(raid && raid->raid.contains(key)) << key << " against " << target;
        }
    }
}

// The answers a player checks first, against the game data.
TEST_F(ShippedData, RaidCountsPlayersKnow)
{
    struct Case {
        const char* target;
        double health;
        std::vector<std::pair<const char*, std::int64_t>> counts;
    };
    const Case cases[] = {
        {"stone_wall", 500, {{"c4", 2}, {"rocket", 4}, {"satchel_charge", 10}, {"beancan_grenade", 46}}},
        {"sheet_metal_door", 250, {{"c4", 1}, {"rocket", 2}, {"satchel_charge", 4}}},
        {"armored_wall", 2000, {{"c4", 8}}},
        {"garage_door", 600, {{"c4", 2}}},
        {"stone_floor", 500, {{"c4", 2}, {"rocket", 4}, {"satchel_charge", 10}, {"beancan_grenade", 46}}},
        {"stone_foundation", 500, {{"c4", 2}, {"rocket", 4}, {"satchel_charge", 10}}},
        {"metal_doorway", 1000, {{"c4", 4}, {"rocket", 8}}},
        {"armored_triangle_foundation", 2000, {{"c4", 8}, {"rocket", 15}}},
        {"twig_floor", 10, {{"c4", 1}, {"beancan_grenade", 1}}},
        {"chain_link_fence_gate", 75, {{"c4", 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(get_structure_health(c.target), c.health) << c.target;
        const AmountMap* raid = get_raid(c.target);
        ASSERT_NE(raid, nullptr) << c.target;
        for (const auto& [method, count] : c.counts) {
            const Amount* found = raid->find(method);
            ASSERT_NE(found, nullptr) << c.target << " " << method;
            EXPECT_EQ(*found, Amount::whole(count)) << c.target << " " << method;
        }
    }
    // Fire counted by its direct hit alone is shipped marked, and so is a built-in count that
    // no source gives; counts the sources agree on are not.
    EXPECT_TRUE(is_uncertain_raid_count("wood_wall", "molotov_cocktail"));
    EXPECT_TRUE(is_uncertain_raid_count("high_external_wood_wall", "molotov_cocktail"));
    EXPECT_TRUE(is_uncertain_raid_count("stone_wall", "explosive_5.56"));
    EXPECT_FALSE(is_uncertain_raid_count("sheet_metal_door", "explosive_5.56"));
    EXPECT_FALSE(is_uncertain_raid_count("twig_wall", "molotov_cocktail"));  // one does it
    EXPECT_TRUE(is_loot_only("mlrs_rocket"));
    EXPECT_TRUE(is_loot_only("40mm_he_grenade"));
    EXPECT_FALSE(is_loot_only("homing_missile"));
}

TEST_F(ShippedData, CheapestPathIsACraftableMixThatCostsSulfur)
{
    for (const char* target : {"stone_wall", "armored_door", "wood_door", "wood_wall", "stone_floor",
                               "high_external_wood_wall", "garage_door"}) {
        for (const bool include_hv : {false, true}) {
            const auto mix = get_best_raid_mix(target, include_hv);
            ASSERT_TRUE(mix.has_value()) << target;
            EXPECT_GT(mix->sulfur, 0) << target << " hv=" << include_hv;
            for (const auto& [item, count] : mix->parts) {
                EXPECT_FALSE(is_loot_only(item)) << item << " against " << target;
                EXPECT_FALSE(is_uncertain_raid_count(target, item)) << item << " against " << target;
            }
        }
    }
}

TEST_F(ShippedData, AnAmountOfPiecesCountsOnEveryCard)
{
    const SearchValues search = read_search_text("sheet_metal_door 3", 1);
    const ResultsAnswers three = gather_results(search.item, search.amount, {});
    const auto one = get_best_raid_mix("sheet_metal_door");
    ASSERT_TRUE(one && three.cheapest_mix);
    EXPECT_EQ(three.cheapest_mix->pieces, 3);
    ASSERT_EQ(three.cheapest_mix->parts.size(), one->parts.size());
    for (std::size_t i = 0; i < one->parts.size(); ++i)
        EXPECT_EQ(three.cheapest_mix->parts[i].second, 3 * one->parts[i].second);
    EXPECT_GT(three.cheapest_mix->sulfur, 2 * one->sulfur);

    const std::string page = build_results_page(search, {}, THEMES().front().second).html;
    EXPECT_NE(page.find("3 pieces, each destroyed on its own"), std::string::npos);
    EXPECT_NE(page.find(build_health_rows_html("sheet_metal_door", 250, "#93c5fd", 3)), std::string::npos);
    EXPECT_NE(page.find("750"), std::string::npos);
}

TEST_F(ShippedData, EveryItemHasAnIcon)
{
    const auto items = read_shipped("items_base.json");
    for (const auto& [key, entry] : items.items())
        EXPECT_FALSE(get_item_icon_path(key).empty()) << key;
}

TEST_F(ShippedData, SulfurInTheRawCostOfWellKnownItems)
{
    struct Case {
        const char* item;
        std::int64_t amount;
        std::int64_t sulfur;
    };
    for (const Case& c : {Case{"c4", 1, 2200}, Case{"rocket", 1, 1400},
                          Case{"satchel_charge", 1, 480}, Case{"beancan_grenade", 1, 120},
                          Case{"explosive_5.56", 2, 50}, Case{"explosives", 1, 110},
                          Case{"gunpowder", 10, 20}}) {
        const AmountMap cost = get_base_cost(c.item, c.amount);
        const Amount* sulfur = cost.find("sulfur");
        ASSERT_NE(sulfur, nullptr) << c.item;
        EXPECT_EQ(*sulfur, Amount::whole(c.sulfur)) << c.amount << " " << c.item;
    }
}

}  // namespace
}  // namespace cw
