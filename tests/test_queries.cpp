#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "calc/game_data.h"
#include "calc/queries.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using test::whole_map;
using test::EmptyData;

TEST_F(EmptyData, WorkedExamples)
{
    EXPECT_EQ(resolve("stone_spear"), whole_map({{"wood", 300}, {"stone", 20}}));
    EXPECT_EQ(get_direct_recipe("handmade_shell", 47), whole_map({{"stone", 120}, {"gunpowder", 120}}));
    EXPECT_EQ(get_base_cost("handmade_shell", 47), whole_map({{"stone", 120}, {"gunpowder", 120}}));
}

TEST_F(EmptyData, RawMaterialsAndUnknownItemsHaveEmptyRecipes)
{
    for (const char* item : {"wood", "animal_fat", "nothing_like_it"}) {
        EXPECT_TRUE(get_direct_recipe(item).empty()) << item;
        EXPECT_TRUE(resolve(item).empty()) << item;
        EXPECT_FALSE(get_recycle(item).has_value()) << item;
        EXPECT_FALSE(get_damage(item).has_value()) << item;
    }
}

TEST_F(EmptyData, DamageIsScaledAndRoundedToFourPlaces)
{
    const auto damage = get_damage("propane_explosive_bomb", 3);
    ASSERT_TRUE(damage.has_value());
    EXPECT_EQ(*damage->find("wood_wall"), Amount::real(432.45));
    EXPECT_EQ(*damage->find("metal_wall"), Amount::real(240.225));
    EXPECT_EQ(damage->begin()->first, "wood_wall");
}

TEST(Queries, CraftYieldReadsOddValues)
{
    struct Case {
        const char* yield;
        std::int64_t expected;
    };
    for (const Case& c : {Case{"2", 2}, Case{"2.7", 2}, Case{"\"3\"", 3}, Case{"\"2.5\"", 1},
                          Case{"0", 1}, Case{"-4", 1}, Case{"null", 1}, Case{"[2]", 1},
                          Case{"{}", 1}, Case{"\"abc\"", 1}, Case{"1e300", 9223372036854775807}}) {
        test::TempDataFolder folder(std::string(R"({"x": {"craft_yield": )") + c.yield + "}}");
        folder.load();
        EXPECT_EQ(get_craft_yield("x"), c.expected) << c.yield;
    }
    EXPECT_EQ(get_craft_yield("unknown"), 1);
}

TEST(Queries, CraftsNeededRoundUpAndNeverGoBelowOne)
{
    test::TempDataFolder folder(R"({"x": {"craft_yield": 2}})");
    folder.load();
    const std::pair<std::int64_t, std::int64_t> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {0, 1}, {-5, 1}};
    for (const auto& [amount, crafts] : cases)
        EXPECT_EQ(get_crafts_needed("x", amount), crafts) << amount;
    EXPECT_EQ(get_crafts_needed("x", Amount::real(3.9)), 2);
}

TEST(Queries, RawCostRoundsEveryBranchOnItsOwnAndKeepsFirstPlaces)
{
    // gp (yield 10) is needed by two branches: each buys its own rounded-up crafts.
    test::TempDataFolder folder(R"({
        "top": {"craft": {"a": 1, "b": 1}},
        "a": {"craft": {"gp": 3, "metal": 2}},
        "b": {"craft": {"gp": 4, "cloth": 0}},
        "gp": {"craft": {"sulfur": 20, "charcoal": 30}, "craft_yield": 10},
        "zero_craftable": {"craft": {"gp": 0}}
    })");
    folder.load();
    EXPECT_EQ(resolve("top"), whole_map({{"sulfur", 40}, {"charcoal", 60}, {"metal", 2}, {"cloth", 0}}));
    EXPECT_EQ(resolve("zero_craftable"), whole_map({{"sulfur", 20}, {"charcoal", 30}}));
}

TEST(Queries, RealAmountsStayReal)
{
    test::TempDataFolder folder(R"({"x": {"craft": {"wood": 2.5, "stone": 4}}, "wood": {}, "scrap": {}})",
                                "{}", R"({"x": {"wood": 0.5, "scrap": 2}})");
    folder.load();
    const AmountMap recipe = get_direct_recipe("x", 2);
    EXPECT_EQ(*recipe.find("wood"), Amount::real(5.0));
    EXPECT_EQ(*recipe.find("stone"), Amount::whole(8));
    const auto recycle = get_recycle("x", 3);
    ASSERT_TRUE(recycle.has_value());
    ASSERT_EQ(recycle->size(), 2u);
    EXPECT_EQ(*recycle->find("wood"), Amount::real(1.5));
    EXPECT_EQ(*recycle->find("scrap"), Amount::whole(6));
}

TEST(Queries, RecycleOfAnEmptyMapIsAnEmptyAnswer)
{
    test::TempDataFolder folder(R"({"x": {}})", "{}", R"({"x": {}})");
    folder.load();
    const auto recycle = get_recycle("x");
    ASSERT_TRUE(recycle.has_value());
    EXPECT_TRUE(recycle->empty());
}

TEST(Queries, DamageKeepsKindsAndPassesOtherValuesThrough)
{
    test::TempDataFolder folder(R"({"x": {"damage": {"a": 250, "b": 250.0, "c": "high", "d": 0.00005}},
                                    "y": {"damage": {}}, "z": {"damage": null}})");
    folder.load();
    const auto damage = get_damage("x", 4);
    ASSERT_TRUE(damage.has_value());
    EXPECT_EQ(*damage->find("a"), Amount::whole(1000));
    EXPECT_EQ(*damage->find("b"), Amount::real(1000.0));
    EXPECT_EQ(*damage->find("c"), Amount::other("high"));
    EXPECT_EQ(*damage->find("d"), Amount::real(0.0002));
    EXPECT_FALSE(get_damage("y").has_value());
    EXPECT_FALSE(get_damage("z").has_value());
}

TEST(Queries, RoundingToFourPlacesBreaksExactTiesToEven)
{
    EXPECT_EQ(round_to_places(0.00005, 4), 0.0001);   // the binary value lies above the tie
    EXPECT_EQ(round_to_places(0.03125, 4), 0.0312);   // an exact tie goes to the even digit
    EXPECT_EQ(round_to_places(0.09375, 4), 0.0938);
    EXPECT_EQ(round_to_places(-0.03125, 4), -0.0312);
    EXPECT_EQ(round_to_places(1e300, 4), 1e300);
}

TEST(Queries, WholeAmountsSaturateInsteadOfWrapping)
{
    test::TempDataFolder folder(R"({"x": {"craft": {"wood": 1000000}}})");
    folder.load();
    const AmountMap recipe = get_direct_recipe("x", 9223372036854775807);
    EXPECT_EQ(*recipe.find("wood"), Amount::whole(9223372036854775807));
}

TEST(Queries, RecipeCycleInBadDataDoesNotHang)
{
    test::TempDataFolder folder(R"({"a": {"craft": {"b": 1}}, "b": {"craft": {"a": 1, "wood": 2}}})");
    folder.load();
    EXPECT_EQ(resolve("a"), whole_map({{"a", 1}, {"wood", 2}}));
}

TEST(Queries, RecipesSharingSubRecipesOnEveryLevelStayBounded)
{
    // Sixty levels, each item made of both items of the next level: 2^60 paths to the
    // bottom if every path were expanded.
    std::string items = "{";
    for (int level = 0; level < 60; ++level) {
        for (const char side : {'a', 'b'}) {
            items += "\"" + std::string(1, side) + std::to_string(level) + "\": {\"craft\": {\"a" +
                     std::to_string(level + 1) + "\": 1, \"b" + std::to_string(level + 1) + "\": 1}},";
        }
    }
    items.back() = '}';
    test::TempDataFolder folder(items);
    folder.load();
    const auto started = std::chrono::steady_clock::now();
    const AmountMap cost = resolve("a0");
    // Every path would take centuries; the bound tells that apart from the budgeted walk
    // (a fraction of a second, a few seconds under AddressSanitizer on a busy machine).
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_FALSE(cost.empty());
}

}  // namespace
}  // namespace cw
