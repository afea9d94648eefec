#include <gtest/gtest.h>

#include <vector>

#include "calc/crafting_queue.h"
#include "calc/queries.h"
#include "calc/raid_plan.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using Queue = std::vector<CraftStep>;
using test::whole_map;

TEST(CraftingQueue, TwoStoneWallsWithC4)
{
    test::load_shipped_data();
    // A list of one target is a plan too; two stone walls take two C4 each.
    const RaidPlan plan = build_raid_plan("stone wall 2,", false);
    ASSERT_TRUE(plan.cheapest);
    ASSERT_EQ(plan.cheapest->plan, whole_map({{"c4", 4}}));

    // Ingredients before what is made of them; gunpowder comes ten to a craft and low grade
    // fuel four.
    EXPECT_EQ(plan.cheapest->crafting_queue, (Queue{{"gunpowder", 400, 4000},
                                                    {"low_grade_fuel", 60, 240},
                                                    {"explosives", 80, 80},
                                                    {"c4", 4, 4}}));
    EXPECT_EQ(plan.cheapest->base_cost, whole_map({{"charcoal", 12000}, {"sulfur", 8800}, {"animal_fat", 180},
                                                   {"cloth", 80}, {"metal_fragments", 800}, {"tech_trash", 8}}));
    EXPECT_EQ(plan.cheapest->base_cost, get_base_cost("c4", 4));
    EXPECT_EQ(plan.cheapest->sulfur, 8800);
}

TEST(CraftingQueue, AnIntermediateSeveralItemsNeedIsCraftedOnceForAll)
{
    test::TempDataFolder folder(R"({
        "powder": {"craft": {"sulfur": 2}, "craft_yield": 10},
        "shell": {"craft": {"powder": 5}},
        "charge": {"craft": {"powder": 5, "shell": 1}}
    })");
    folder.load();
    const CraftingPlan plan = plan_crafting(whole_map({{"charge", 1}, {"shell", 1}}));
    // 15 powder in one count: two crafts, where each item's own raw cost rounds up alone.
    EXPECT_EQ(plan.queue, (Queue{{"powder", 2, 20}, {"shell", 2, 2}, {"charge", 1, 1}}));
    EXPECT_EQ(plan.raw_cost, whole_map({{"sulfur", 4}}));
    EXPECT_EQ(get_base_cost("charge", 1).find("sulfur")->whole_value() +
                  get_base_cost("shell", 1).find("sulfur")->whole_value(),
              6);
}

TEST(CraftingQueue, ARecipeCycleEndsAndRawItemsAreNotCrafted)
{
    test::TempDataFolder folder(R"({
        "x": {"craft": {"y": 1, "wood": 2}},
        "y": {"craft": {"x": 1}},
        "wood": {}
    })");
    folder.load();
    const CraftingPlan plan = plan_crafting(whole_map({{"x", 1}, {"wood", 5}}));
    EXPECT_EQ(plan.queue, (Queue{{"y", 1, 1}, {"x", 1, 1}}));
    EXPECT_EQ(plan.raw_cost, get_base_cost("x", 1));
    EXPECT_EQ(plan.raw_cost, whole_map({{"x", 1}, {"wood", 2}}));
}

}  // namespace
}  // namespace cw
