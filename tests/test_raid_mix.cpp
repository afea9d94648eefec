#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "calc/game_data.h"
#include "calc/raid_mix.h"
#include "calc/structures.h"
#include "support/data_fixture.h"
#include "support/reference_raid_mix.h"

namespace cw {
namespace {

using json = nlohmann::ordered_json;
using Parts = std::vector<std::pair<std::string, std::int64_t>>;

using test::whole_map;

void load_items(const std::string& items)
{
    load_game_data_from_texts(items, "{}", "{}");
}

TEST(RaidMix, TwoPropaneBombsBreakAWoodWallOnEmptyData)
{
    test::load_fixture("empty");
    const auto mix = get_best_raid_mix("wood_wall");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"propane_explosive_bomb", 2}}));
    EXPECT_EQ(mix->plan, whole_map({{"propane_explosive_bomb", 2}}));
    EXPECT_DOUBLE_EQ(mix->total_damage, 288.3);
    EXPECT_DOUBLE_EQ(mix->overkill, 38.3);
    EXPECT_EQ(mix->sulfur, 1800);
    EXPECT_EQ(mix->base_cost, whole_map({{"empty_propane_tank", 2}, {"charcoal", 2700}, {"sulfur", 1800},
                                         {"animal_fat", 30}, {"cloth", 10}}));
    EXPECT_EQ(get_sulfur_cost_for_amount("propane_explosive_bomb", 3), 2700);
    EXPECT_EQ(get_sulfur_cost_for_amount("wood", 3), 0);
    // tool_cupboard has health but nothing damages it; garage_door has no candidate either.
    EXPECT_FALSE(get_best_raid_mix("tool_cupboard").has_value());
    EXPECT_FALSE(get_best_raid_mix("no_such_piece").has_value());
}

TEST(RaidMix, SulfurCountsRawMaterialsWithCraftsRoundedPerPart)
{
    load_items(R"({
        "powder": {"craft": {"sulfur": 10, "charcoal": 15}, "craft_yield": 4},
        "shell": {"craft": {"powder": 5, "sulfur": 2.5}, "craft_yield": 2}
    })");
    EXPECT_EQ(get_sulfur_cost_for_amount("shell", 1), 22);  // two powder crafts + 2.5, truncated
    EXPECT_EQ(get_sulfur_cost_for_amount("shell", 3), 35);  // two shell crafts need three of powder
    EXPECT_EQ(get_sulfur_cost_for_amount("powder", 0), 10);
}

TEST(RaidMix, PrefersLessSulfurThenLessOverkillThenFewerItemsThenFewerKinds)
{
    load_items(R"({
        "target": {"health": 500},
        "heavy": {"craft": {"sulfur": 100}, "damage": {"target": 400}},
        "light": {"craft": {"sulfur": 30}, "damage": {"target": 100}}
    })");
    // heavy 2 costs 200, light 5 costs 150, one of each 130.
    auto mix = get_best_raid_mix("target");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"heavy", 1}, {"light", 1}}));
    EXPECT_EQ(mix->sulfur, 130);
    EXPECT_EQ(mix->overkill, 0.0);  // exactly enough is enough

    load_items(R"({
        "target": {"health": 500},
        "twin_a": {"craft": {"sulfur": 100}, "damage": {"target": 250}},
        "twin_b": {"craft": {"sulfur": 100}, "damage": {"target": 250}},
        "small": {"craft": {"sulfur": 50}, "damage": {"target": 125}}
    })");
    // Everything costs 200 with no overkill: two items beat four, one kind beats two, and of
    // the two single-kind plans the one met first stays.
    mix = get_best_raid_mix("target");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"twin_a", 2}}));

    load_items(R"({
        "target": {"health": 500},
        "even_a": {"craft": {"sulfur": 100}, "damage": {"target": 300}},
        "even_b": {"craft": {"sulfur": 100}, "damage": {"target": 220}}
    })");
    // At equal sulfur overkill decides: 300 + 220 beats 2 x 300.
    mix = get_best_raid_mix("target");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"even_a", 1}, {"even_b", 1}}));
    EXPECT_DOUBLE_EQ(mix->overkill, 20.0);
    EXPECT_EQ(mix->sulfur, 200);
}

TEST(RaidMix, PlansOnlyWithItemsThatCostSulfurAndWithCertainCounts)
{
    const std::string items = R"({
        "target": {"health": 500},
        "loot": {"damage": {"target": 500}},
        "bolt": {"craft": {"metal": 5}, "damage": {"target": 500}},
        "torch": {"craft": {"sulfur": 1}},
        "charge": {"craft": {"sulfur": 300}, "damage": {"target": 250}}
    })";
    // Found only, or made without sulfur: by sulfur either would cost nothing and win.
    load_game_data_from_texts(items, R"({"target": {"raid": {"torch": 1, "charge": 2}, "uncertain": ["torch"]}})", "{}");
    EXPECT_TRUE(is_loot_only("loot"));
    EXPECT_FALSE(is_loot_only("bolt"));
    EXPECT_FALSE(costs_sulfur("loot"));
    EXPECT_FALSE(costs_sulfur("bolt"));
    EXPECT_FALSE(get_planning_damage("torch", "target", 500).has_value());
    auto mix = get_best_raid_mix("target", true);
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"charge", 2}}));
    EXPECT_EQ(mix->sulfur, 600);
    EXPECT_EQ(mix, test::reference_best_raid_mix("target", true));

    // The same count, certain, makes the torch the plan.
    load_game_data_from_texts(items, R"({"target": {"raid": {"torch": 1, "charge": 2}}})", "{}");
    mix = get_best_raid_mix("target");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"torch", 1}}));
}

TEST(RaidMix, RaidCountsStandInForMissingDamageFigures)
{
    load_game_data_from_texts(R"({
        "door": {"health": 250},
        "ammo": {"craft": {"sulfur": 25}, "craft_yield": 2},
        "pistol": {"craft": {"sulfur": 1}},
        "shell": {"craft": {"sulfur": 1}},
        "charge": {"craft": {"sulfur": 2200}, "damage": {"door": 125}}
    })", R"({"door": {"raid": {"ammo": 63, "pistol": 1, "+shell": 45, "charge": 1}}})", "{}");
    // The least damage per round that 63 rounds allow: 63 reach the health, 62 do not.
    const auto ammo = get_planning_damage("ammo", "door", 250);
    ASSERT_TRUE(ammo.has_value());
    EXPECT_GE(*ammo * 63, 250.0);
    EXPECT_LT(*ammo * 62, 250.0);
    // A pistol's count is that of a combination, not of the pistol; the data's own figure wins.
    EXPECT_FALSE(get_planning_damage("pistol", "door", 250).has_value());
    EXPECT_EQ(get_planning_damage("charge", "door", 250), 125.0);

    const auto mix = get_best_raid_mix("door");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"ammo", 63}}));
    EXPECT_EQ(mix->sulfur, 800);  // 32 crafts of two rounds
    EXPECT_DOUBLE_EQ(mix->overkill, 0.0);
    EXPECT_EQ(mix, test::reference_best_raid_mix("door"));
}

TEST(RaidMix, SeveralPiecesTakeThePlanOfOneEachPricedTogether)
{
    load_items(R"({
        "target": {"health": 250},
        "shell": {"craft": {"sulfur": 25}, "craft_yield": 2, "damage": {"target": 100}}
    })");
    const auto one = get_best_raid_mix("target");
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->parts, (Parts{{"shell", 3}}));
    EXPECT_EQ(one->sulfur, 50);

    const RaidMix three = plan_for_pieces(*one, 3);
    EXPECT_EQ(three.pieces, 3);
    EXPECT_EQ(three.parts, (Parts{{"shell", 9}}));
    EXPECT_EQ(three.plan, whole_map({{"shell", 9}}));
    EXPECT_EQ(three.sulfur, 125);  // nine shells take five crafts, not three times two
    EXPECT_EQ(three.base_cost, whole_map({{"sulfur", 125}}));
    EXPECT_DOUBLE_EQ(three.total_damage, 900.0);
    EXPECT_DOUBLE_EQ(three.overkill, 150.0);
    EXPECT_EQ(plan_for_pieces(*one, 1), *one);
}

TEST(RaidMix, APriceThatFallsAsTheCountGrowsIsStillSearched)
{
    // leech costs 15 sulfur for one and 5 for two (a negative amount against a shared craft), so
    // a cheap price for one leech says nothing about the price of more.
    load_items(R"({
        "target": {"health": 100},
        "powder": {"craft": {"sulfur": 25}, "craft_yield": 2},
        "bomb": {"craft": {"sulfur": 8}, "damage": {"target": 60}},
        "leech": {"craft": {"powder": 1, "sulfur": -10}, "damage": {"target": 20}}
    })");
    const auto mix = get_best_raid_mix("target");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"bomb", 1}, {"leech", 2}}));
    EXPECT_EQ(mix->sulfur, 13);
    EXPECT_EQ(mix, test::reference_best_raid_mix("target"));
}

TEST(RaidMix, FireOnlyAgainstWoodAndHighVelocityOnlyWhenAsked)
{
    load_items(R"({
        "molotov_cocktail": {"craft": {"sulfur": 1}, "damage": {"stone_wall": 1000, "wood_wall": 1000}},
        "hv_rocket": {"craft": {"sulfur": 1}, "damage": {"stone_wall": 1000}},
        "mlrs_rocket": {"craft": {"sulfur": 1}, "damage": {"stone_wall": 1000}},
        "satchel": {"craft": {"sulfur": 480}, "damage": {"stone_wall": 75, "wood_wall": 75}}
    })");
    auto mix = get_best_raid_mix("stone_wall");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"satchel", 7}}));
    mix = get_best_raid_mix("stone_wall", true);
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"hv_rocket", 1}}));
    mix = get_best_raid_mix("wood_wall");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"molotov_cocktail", 1}}));
    EXPECT_DOUBLE_EQ(mix->overkill, 750.0);
}

TEST(RaidMix, NoAnswerWithoutHealthOrCandidates)
{
    load_items(R"({
        "propane_explosive_bomb": {},
        "flat_wall": {"health": 0},
        "bomb": {"craft": {"sulfur": 1}, "damage": {"flat_wall": 10, "stone_wall": 0, "metal_wall": "lots"}}
    })");
    EXPECT_FALSE(get_best_raid_mix("flat_wall").has_value());
    EXPECT_FALSE(get_best_raid_mix("stone_wall").has_value());
    EXPECT_FALSE(get_best_raid_mix("metal_wall").has_value());
    EXPECT_FALSE(get_best_raid_mix("bomb").has_value());
}

TEST(RaidMix, HugeCountsAreLeftOutInsteadOfCountedForEver)
{
    load_items(R"({
        "bunker": {"health": 1e15},
        "endless": {"health": 1e300},
        "pea": {"craft": {"sulfur": 1}, "damage": {"bunker": 1e-9, "endless": 5}},
        "nuke": {"craft": {"sulfur": 7}, "damage": {"bunker": 2e13}}
    })");
    const auto start = std::chrono::steady_clock::now();
    const auto mix = get_best_raid_mix("bunker");
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"nuke", 50}}));
    EXPECT_EQ(mix->sulfur, 350);
    EXPECT_FALSE(get_best_raid_mix("endless").has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(RaidMix, TooManyPlansLeaveOutTheWeakestCandidatesFirst)
{
    // Ten feathers need 15000 each; with the rock, eleven candidates would consider about
    // 1.65 million plans, so the last three feathers go and 840000 are left.
    const json recipe = {{"sulfur", 1}};
    json items = {{"target", {{"health", 1500}}}, {"rock", {{"craft", recipe}, {"damage", {{"target", 100}}}}}};
    for (int i = 0; i < 10; ++i)
        items["feather_" + std::to_string(100 + i)] = {{"craft", recipe}, {"damage", {{"target", 0.1}}}};
    load_items(items.dump());
    const auto candidates = get_raid_candidates("target", 1500, false);
    ASSERT_EQ(candidates.size(), 8u);
    EXPECT_EQ(candidates.front().item, "rock");
    EXPECT_EQ(candidates.back().item, "feather_106");
    EXPECT_EQ(test::reference_candidates("target", false).size(), 8u);

    const auto start = std::chrono::steady_clock::now();
    const auto mix = get_best_raid_mix("target");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_TRUE(mix.has_value());
    EXPECT_EQ(mix->parts, (Parts{{"rock", 15}}));
    EXPECT_EQ(mix, test::reference_best_raid_mix("target"));
}

// Random items and targets with few distinct damages and prices, so that ties are common;
// some recipes hold negative amounts, so that sulfur need not grow with the count.
std::string random_items(std::mt19937& random)
{
    auto pick = [&](auto... values) {
        const double options[] = {static_cast<double>(values)...};
        return options[std::uniform_int_distribution<std::size_t>(0, sizeof...(values) - 1)(random)];
    };
    auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
    json items = json::object();
    const char* targets[] = {"wood_wall", "stone_wall", "metal_wall", "garage_door", "tool_cupboard"};
    for (const char* target : targets)
        if (chance(0.5))
            items[target] = {{"health", pick(100, 250, 400, 500, 1000, 2000, 333.3, 0.5)}};
    items["powder"] = {{"craft", {{"sulfur", pick(10, 20, 2.5)}, {"charcoal", 30}}},
                       {"craft_yield", pick(1, 2, 3, 10)}};
    const char* names[] = {"molotov_cocktail", "hv_rocket", "mlrs_rocket", "bomb_a", "bomb_b",
                           "bomb_c", "bomb_d", "bomb_e", "bomb_f", "bomb_g"};
    for (const char* name : names) {
        if (!chance(0.7))
            continue;
        json item = json::object();
        json craft = json::object();
        if (chance(0.6))
            craft["powder"] = pick(1, 5, 10, 25, chance(0.1) ? -5 : 3);
        if (chance(0.4))
            craft["sulfur"] = pick(0, 10, 50, 100, 1.5, chance(0.3) ? -40 : 20);
        if (chance(0.3))
            craft["metal"] = pick(5, 20);
        if (!craft.empty())
            item["craft"] = craft;
        if (chance(0.3))
            item["craft_yield"] = pick(2, 3);
        json damage = json::object();
        for (const char* target : targets)
            if (chance(0.7))
                damage[target] = pick(1, 7, 25, 50, 100, 125, 250, 33.334, 2.5, 80.075, 0.75, 0);
        item["damage"] = damage;
        items[name] = item;
    }
    return items.dump();
}

TEST(RaidMix, SameAnswerAsTheLiteralEnumerationOnRandomData)
{
    std::mt19937 random(20240611);
    int answered = 0;
    for (int round = 0; round < 150; ++round) {
        const std::string items = random_items(random);
        load_items(items);
        for (const char* target : {"wood_wall", "stone_wall", "metal_wall", "garage_door", "tool_cupboard"}) {
            for (const bool include_hv : {false, true}) {
                const auto fast = get_best_raid_mix(target, include_hv);
                const auto literal = test::reference_best_raid_mix(target, include_hv);
                ASSERT_EQ(fast, literal) << target << " hv=" << include_hv << " in " << items;
                answered += literal.has_value();
            }
        }
    }
    EXPECT_GT(answered, 500);
}

// What the search of a target reads: its health, its raid row and whose damage figures it takes.
// Building blocks of one grade mostly share all three, and then share their answer too.
std::string search_inputs(const std::string& target, const ItemEntry& entry)
{
    std::string inputs = std::to_string(*get_structure_health(target)) + " " + entry.damage_as.value_or(target);
    if (const RaidEntry* raid = RAID.find(target)) {
        for (const auto& [method, count] : raid->raid)
            inputs += " " + method + "=" + std::to_string(count.to_double());
        for (const std::string& method : raid->uncertain)
            inputs += " ?" + method;
    }
    return inputs;
}

TEST(RaidMix, SameAnswerAsTheLiteralEnumerationOnShippedData)
{
    test::load_shipped_data();
    std::set<std::string> searched;
    for (const auto& [key, entry] : DATA) {
        if (!is_structure_item(key) || !searched.insert(search_inputs(key, entry)).second)
            continue;
        for (const bool include_hv : {false, true})
            EXPECT_EQ(test::reference_candidates(key, include_hv), test::reference_candidates(key, include_hv, false))
                << "the limits leave out a shipped candidate against " << key;
        for (const bool include_hv : {false, true})
            ASSERT_EQ(get_best_raid_mix(key, include_hv), test::reference_best_raid_mix(key, include_hv))
                << key << " hv=" << include_hv;
    }
}

}  // namespace
}  // namespace cw
