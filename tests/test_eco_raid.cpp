#include <gtest/gtest.h>

#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using test::whole_map;
using test::EmptyData;

TEST_F(EmptyData, EcoAnswerForOneWoodWall)
{
    const auto eco = get_eco_raid_methods("wood_wall", 1);
    ASSERT_TRUE(eco.has_value());
    const EcoRaidAnswer expected = {
        {"wooden_spear", {6, "Wooden Spear", "Wooden Spear x6", whole_map({{"wood", 1800}})}},
        {"stone_spear", {7, "Stone Spear", "Stone Spear x7", whole_map({{"wood", 2100}, {"stone", 140}})}},
        {"pickaxe", {1, "Metal Pickaxe", "Metal Pickaxe x1", whole_map({{"wood", 100}, {"metal_fragments", 125}})}},
        {"machete", {2, "Machete", "Machete x2", whole_map({{"wood", 200}, {"metal_fragments", 80}})}},
        {"longsword", {1, "Longsword", "Longsword x1", whole_map({{"metal_blade", 2}, {"metal_fragments", 100}})}},
        {"eoka_pistol_handmade_shell",
         {47, "Eoka Pistol + Handmade Shell", "Eoka Pistol x1 + Handmade Shell x47",
          whole_map({{"stone", 120}, {"gunpowder", 120}, {"wood", 75}, {"metal_fragments", 30}})}},
    };
    EXPECT_EQ(*eco, expected);
}

TEST_F(EmptyData, EcoAnswerForTwoWoodWallsPaysThePistolOnce)
{
    const auto eco = get_eco_raid_methods("wood_wall", 2);
    ASSERT_TRUE(eco.has_value());
    ASSERT_EQ(eco->size(), 6u);
    const std::vector<std::int64_t> counts = {12, 14, 2, 4, 2, 94};
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ((*eco)[i].second.count, counts[i]) << (*eco)[i].first;
    EXPECT_EQ((*eco)[0].second.raw_cost, whole_map({{"wood", 3600}}));
    const EcoMethod& eoka = (*eco)[5].second;
    EXPECT_EQ(eoka.detail, "Eoka Pistol x1 + Handmade Shell x94");
    EXPECT_EQ(eoka.raw_cost, whole_map({{"stone", 235}, {"gunpowder", 235}, {"wood", 75}, {"metal_fragments", 30}}));
}

TEST_F(EmptyData, EcoRowsAndAmounts)
{
    EXPECT_EQ(get_eco_raid_methods("wooden_wall", 1), get_eco_raid_methods("wood_wall", 1));
    EXPECT_EQ(get_eco_raid_methods("wood_wall", 0), get_eco_raid_methods("wood_wall", 1));
    EXPECT_EQ(get_eco_raid_methods("wood_wall", -3), get_eco_raid_methods("wood_wall", 1));
    const auto stone = get_eco_raid_methods("stone_wall");
    ASSERT_TRUE(stone.has_value());
    EXPECT_EQ(stone->size(), 5u);
    EXPECT_EQ(stone->back().first, "longsword");
    EXPECT_EQ(get_eco_raid_methods("tool_cupboard")->back().second.count, 23);
    EXPECT_FALSE(get_eco_raid_methods("garage_door").has_value());
    EXPECT_FALSE(get_eco_raid_methods("").has_value());
}

TEST(EcoRaid, MethodsUseTheItemsFileEntries)
{
    test::TempDataFolder folder(R"({"pickaxe": {"display_name": "Pick", "craft": {"stones": 3}}})");
    folder.load();
    const auto eco = get_eco_raid_methods("stone_wall");
    ASSERT_TRUE(eco.has_value());
    EXPECT_EQ((*eco)[2].second, (EcoMethod{7, "Pick", "Pick x7", whole_map({{"stones", 21}})}));
}

}  // namespace
}  // namespace cw
