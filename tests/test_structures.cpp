#include <gtest/gtest.h>

#include "calc/game_data.h"
#include "calc/structures.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using Rows = std::vector<std::pair<std::string, std::int64_t>>;

Rows whole_rows(const std::optional<AmountMap>& map)
{
    Rows rows;
    if (map)
        for (const auto& [key, value] : *map)
            rows.emplace_back(key, value.is_whole() ? value.whole_value() : -999);
    return rows;
}

using test::EmptyData;

TEST_F(EmptyData, HealthComesFromAliasesAndBuiltInTable)
{
    EXPECT_EQ(get_structure_health("sheet_metal_doubledoor"), 250.0);
    EXPECT_EQ(get_structure_health("camper_vehicle_module"), 400.0);
    EXPECT_EQ(get_structure_health("camper"), std::nullopt);  // no row of its own
    EXPECT_EQ(get_structure_health("tool_cupboard"), 100.0);
    EXPECT_EQ(get_structure_health("wooden_wall"), 250.0);
    EXPECT_EQ(get_structure_health("armor_doubledoor"), 1000.0);
    EXPECT_EQ(get_structure_health("reinforced_window"), std::nullopt);  // one-way alias
    EXPECT_FALSE(is_structure_item("rocket"));
    EXPECT_TRUE(is_structure_item("garage_door"));
}

TEST_F(EmptyData, ReverseOptionsOfThePropaneBombInDisplayOrder)
{
    EXPECT_EQ(whole_rows(get_reverse_raid_options("propane_explosive_bomb")),
              (Rows{{"wood_wall", 2},
                    {"stone_wall", 4},
                    {"metal_wall", 8},
                    {"armored_wall", 15},
                    {"wood_door", 1},
                    {"wood_double_door", 1},
                    {"sheet_metal_door", 2}}));
    EXPECT_EQ(get_reverse_raid_options("wood"), std::nullopt);
}

TEST_F(EmptyData, RaidMapsAndTitles)
{
    const AmountMap* garage = get_raid("garage_door");
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(whole_rows(*garage), (Rows{{"explosive_5.56", 150}, {"c4", 2}}));
    EXPECT_EQ(get_raid("ladder_hatch"), nullptr);

    EXPECT_EQ(get_damage_title("propane_explosive_bomb"), "STRUCTURE DAMAGE (PER 1 PROPANE EXPLOSIVE BOMB)");
    EXPECT_EQ(get_damage_title("stone_spear"), "DAMAGE");
    EXPECT_EQ(get_damage_title("no_such_item"), "DAMAGE");
}

TEST(Structures, OwnHealthWinsAndOddHealthsArePassedOver)
{
    test::TempDataFolder folder(R"({
        "sheet_metal_door": {"health": 300},
        "sheet_metal_double_door": {"health": 999.5},
        "wood_wall": {"health": "lots"},
        "stone_wall": {"health": null},
        "dirt_mound": {"health": 0},
        "wood_door": {"health": 7}
    })");
    folder.load();
    EXPECT_EQ(get_structure_health("sheet_metal_door"), 300.0);
    EXPECT_EQ(get_structure_health("sheet_metal_double_door"), 999.5);
    EXPECT_EQ(get_structure_health("wood_wall"), 250.0);
    EXPECT_EQ(get_structure_health("stone_wall"), 500.0);
    EXPECT_EQ(get_structure_health("dirt_mound"), 0.0);
    EXPECT_TRUE(is_structure_item("dirt_mound"));
    // The items file's health of an alias beats the built-in table.
    EXPECT_EQ(get_structure_health("wooden_door"), 7.0);
}

TEST(Structures, ReverseOptionsMixRaidCountsWithDamage)
{
    test::TempDataFolder folder(
        R"({
        "zap": {"damage": {"strengthened_glass_window": 100, "chain_link_fence": 50,
                           "stone_wall": 100, "wood_wall": 1, "metal_wall": "big", "dirt_mound": 10,
                           "ladder_hatch": -5, "pebble": 3}},
        "c4": {}, "wooden_wall": {}, "stone_wall": {}, "ladder_hatch": {}, "auto_turret": {},
        "dirt_mound": {"health": 0}
    })",
        R"({
        "wooden_wall": {"raid": {"zap": 7}},
        "stone_wall": {"raid": {"zap": 0, "c4": 3}},
        "ladder_hatch": {"raid": {"+ zap": 5, "c4": 2}},
        "auto_turret": {"raid": {"+zap": 1, "zap": 2.2, "zap ": 9}}
    })");
    folder.load();
    // wooden_wall names wood_wall; a count of 0 leaves stone_wall to the damage pass; the
    // continuation key gives ladder_hatch nothing and its damage is below 0; auto_turret takes
    // its first plain method, rounded up; targets off the fixed list follow by display name.
    EXPECT_EQ(whole_rows(get_reverse_raid_options("zap")),
              (Rows{{"wood_wall", 7},
                    {"stone_wall", 5},
                    {"auto_turret", 3},
                    {"chain_link_fence", 10},
                    {"strengthened_glass_window", 5}}));
    EXPECT_EQ(whole_rows(get_reverse_raid_options("c4")).front(), (std::pair<std::string, std::int64_t>{"wood_wall", 1}));
}

TEST(Structures, ReverseLookupCanonicalisesSearchedAndMethodKeys)
{
    test::TempDataFolder folder(
        R"({"wooden_door": {}, "ladder_hatch": {}, "garage_door": {}, "wooden_wall": {}, "wood_wall": {},
            "wood_door": {"damage": {"metal_barricade": 100}}, "metal_barricade": {}})",
        R"({"ladder_hatch": {"raid": {"wooden_door": 4}},
            "garage_door": {"raid": {"wooden_door": 2}},
            "wooden_wall": {"raid": {"wooden_door": 9}},
            "wood_wall": {"raid": {"wooden_door": 5}},
            "metal_barricade": {"raid": {"wooden_door": 0, "wood_door": 9}}})");
    folder.load();
    // Two raid targets that name the same piece: the later count replaces the earlier one.
    // The first method naming the item ends the walk even with an unusable count, so the
    // barricade's count comes from the damage (400 health at 100 a hit).
    const Rows expected{{"wood_wall", 5}, {"garage_door", 2}, {"ladder_hatch", 4}, {"metal_barricade", 4}};
    EXPECT_EQ(whole_rows(get_reverse_raid_options("wood_door")), expected);
    EXPECT_EQ(whole_rows(get_reverse_raid_options("wooden_door")), expected);
}

TEST(Structures, DamageAgainstTargetUsesTheAliasSet)
{
    test::TempDataFolder folder(R"({
        "bolt": {"damage": {"sheet_metal_double_door": 40, "wood_wall": "high", "wooden_wall": 12}},
        "feather": {"damage": {"player": 3}},
        "hammer": {}
    })");
    folder.load();
    EXPECT_EQ(get_damage_against_target("bolt", "sheet_metal_door"), 40.0);
    EXPECT_EQ(get_damage_against_target("bolt", "wood_wall"), 12.0);  // text passed over
    EXPECT_EQ(get_damage_against_target("bolt", "stone_wall"), std::nullopt);
    EXPECT_EQ(get_damage_against_target("hammer", "wood_wall"), std::nullopt);
    EXPECT_EQ(get_damage_against_target("nothing", "wood_wall"), std::nullopt);
    EXPECT_EQ(get_damage_title("feather"), "WEAPON DAMAGE");
    EXPECT_EQ(get_damage_title("bolt"), "STRUCTURE DAMAGE (PER 1 BOLT)");
    EXPECT_EQ(get_damage_title("bolt", 4), "STRUCTURE DAMAGE (PER 4 BOLT)");
}

TEST(Structures, PiecesTakeDamageAsTheTargetTheyName)
{
    test::TempDataFolder folder(R"({
        "stone_wall": {"health": 500},
        "stone_floor": {"health": 500, "damage_as": "stone_wall"},
        "stone_step": {"health": 500, "damage_as": "stone_floor"},
        "odd_piece": {"health": 500, "damage_as": 7},
        "c4": {"damage": {"stone_wall": 275, "odd_piece": 1}}
    })", R"({
        "stone_wall": {"raid": {"c4": 2}, "uncertain": ["c4", 3, "rocket"]},
        "stone_floor": {"raid": {"c4": 2}, "uncertain": "c4"}
    })");
    folder.load();
    EXPECT_EQ(get_damage_against_target("c4", "stone_floor"), 275.0);
    // One step only, and a piece's own figure comes first.
    EXPECT_EQ(get_damage_against_target("c4", "stone_step"), std::nullopt);
    EXPECT_EQ(get_damage_against_target("c4", "odd_piece"), 1.0);
    EXPECT_EQ(count_pieces_taking_damage_as("stone_wall"), 1u);
    EXPECT_EQ(count_pieces_taking_damage_as("stone_floor"), 1u);
    EXPECT_EQ(count_pieces_taking_damage_as("c4"), 0u);

    // Marks are the text members of an "uncertain" list, compared with the raid map's keys.
    EXPECT_EQ(RAID.find("stone_wall")->uncertain, (std::vector<std::string>{"c4", "rocket"}));
    EXPECT_TRUE(is_uncertain_raid_count("stone_wall", "c4"));
    EXPECT_FALSE(is_uncertain_raid_count("stone_floor", "c4"));
    EXPECT_FALSE(is_uncertain_raid_count("no_such_piece", "c4"));
}

TEST(Structures, ClassificationsCompareKeysAndMarkers)
{
    test::TempDataFolder folder(R"({
        "rocket_fast": {"display_name": "High Velocity Rocket"},
        "launcher_thing": {"shortname": "ammo.rocket.seeker"},
        "plain_rocket": {"display_name": "Rocket", "shortname": "ammo.rocket.basic"}
    })");
    folder.load();
    EXPECT_TRUE(is_hv_raid_item("hv_rocket"));
    EXPECT_TRUE(is_hv_raid_item("rocket_fast"));
    EXPECT_TRUE(is_hv_raid_item("HV_Thing"));  // the key is lowered first
    EXPECT_FALSE(is_hv_raid_item("plain_rocket"));
    EXPECT_TRUE(is_special_raid_item("mlrs_rocket"));
    EXPECT_TRUE(is_special_raid_item("launcher_thing"));
    EXPECT_TRUE(is_special_raid_item("loose_cannonball"));  // a marker anywhere counts
    EXPECT_FALSE(is_special_raid_item("plain_rocket"));

    EXPECT_TRUE(is_fire_raid_item("molotov_cocktail"));
    EXPECT_FALSE(is_fire_raid_item("Molotov_Cocktail"));
    EXPECT_FALSE(target_allows_fire("stone_wall"));
    EXPECT_TRUE(target_allows_fire("wooden_wall"));
    EXPECT_FALSE(is_soft_side_target("wood_door"));
    EXPECT_TRUE(is_soft_side_target("armored_wall"));
    EXPECT_EQ(canonicalize_structure_name("external_stone_gate"), "high_external_stone_gate");
    EXPECT_EQ(canonicalize_structure_name(""), "");
    EXPECT_EQ(canonicalize_structure_name("armor_doubledoor"), "armor_doubledoor");
}

}  // namespace
}  // namespace cw
