#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/item_text.h"
#include "calc/raid_mix.h"
#include "calc/raid_plan.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/target_list.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using Found = std::vector<std::pair<std::string, std::int64_t>>;
using Names = std::vector<std::string>;

class RaidPlanOnShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::load_shipped_data(); }
};

const ExplosiveTotal* find_total(const RaidPlan& plan, const std::string& item)
{
    const auto found = std::find_if(plan.totals.begin(), plan.totals.end(),
                                    [&](const ExplosiveTotal& total) { return total.item == item; });
    return found == plan.totals.end() ? nullptr : &*found;
}

PageOptions with_hv(bool include_hv)
{
    PageOptions options;
    options.include_hv = include_hv;
    return options;
}

TEST_F(RaidPlanOnShippedData, EachPieceIsReadAsASingleSearchIs)
{
    struct Case {
        const char* text;
        Found found;
        Names unresolved;
    };
    const Case cases[] = {
        {"stone wall 4, sheet metal door 2, garage door",
         {{"stone_wall", 4}, {"sheet_metal_door", 2}, {"garage_door", 1}}, {}},
        // The recent list's own form, a "+" and an alias.
        {"stone_wall x4 + tc", {{"stone_wall", 4}, {"tool_cupboard", 1}}, {}},
        // Empty pieces are passed over; an item named twice is one target.
        {"garage door, , garage door 2,", {{"garage_door", 3}}, {}},
        {"Timed Explosive Charge 3 , zzqq 2, armoured door", {{"c4", 3}, {"armored_door", 1}}, {"zzqq 2"}},
    };
    for (const Case& c : cases) {
        const TargetList list = read_target_list(lower_text(c.text));
        EXPECT_EQ(list.found, c.found) << c.text;
        EXPECT_EQ(list.unresolved, c.unresolved) << c.text;

        // The search field reads the same list, whatever the amount box says, and keeps it in
        // a form that reads back to the same targets and that the recent list keeps whole.
        const SearchValues search = read_search_text(c.text, 7);
        EXPECT_EQ(search.target_list, lower_text(c.text)) << c.text;
        EXPECT_EQ(search.amount, 1);
        EXPECT_EQ(read_target_list(search.item + ",").found, c.found) << search.item;
        EXPECT_EQ(parse(search.item), (ParsedText{search.item, 1})) << search.item;
    }
    EXPECT_EQ(read_search_text("stone wall 4, sheet metal door 2, garage door", 1).item,
              "stone_wall x4, sheet_metal_door x2, garage_door");
    // Nothing but separators is an empty search.
    EXPECT_EQ(read_search_text(" , + ", 3), (SearchValues{"", 3}));
}

TEST_F(RaidPlanOnShippedData, EachTargetIsItsSingleSearchAndTheTotalsAreTheirSums)
{
    const RaidPlan plan = build_raid_plan("stone wall 4, sheet metal door 2, garage door, no such thing", false);
    EXPECT_EQ(plan.unresolved, Names{"no such thing"});
    ASSERT_EQ(plan.targets.size(), 3u);

    AmountMap summed_plan;
    std::int64_t summed_sulfur = 0;
    for (const PlanTarget& target : plan.targets) {
        const ResultsAnswers single = gather_results(target.item, target.amount, {});
        EXPECT_EQ(target.health, single.health) << target.item;
        ASSERT_TRUE(target.cheapest) << target.item;
        EXPECT_EQ(target.cheapest, single.cheapest_mix) << target.item;
        summed_plan.add_all(target.cheapest->plan);
        summed_sulfur += target.cheapest->sulfur;
    }

    // C4 alone: 2 per stone wall, 1 per sheet metal door, 2 for the garage door.
    const ExplosiveTotal* c4 = find_total(plan, "c4");
    ASSERT_NE(c4, nullptr);
    EXPECT_EQ(c4->count, 8 + 2 + 2);
    EXPECT_EQ(c4->sulfur, get_sulfur_cost_for_amount("c4", 12));

    // Every explosive on all three RAID OPTIONS cards, in the first card's order, with the
    // sum of the cards' rows; the count the data cannot pin down keeps its note.
    std::vector<AmountMap> cards;
    for (const PlanTarget& target : plan.targets)
        cards.push_back(*get_raid_card_data(target.item, target.amount, false));
    std::vector<std::string> expected_items;
    for (const auto& [item, count] : cards.front())
        if (std::all_of(cards.begin(), cards.end(), [&](const AmountMap& card) { return card.contains(item); }))
            expected_items.push_back(item);
    std::vector<std::string> total_items;
    for (const ExplosiveTotal& total : plan.totals) {
        total_items.push_back(total.item);
        std::int64_t sum = 0;
        for (const AmountMap& card : cards)
            sum += card.find(total.item)->whole_value();
        EXPECT_EQ(total.count, sum) << total.item;
    }
    EXPECT_EQ(total_items, expected_items);
    ASSERT_NE(find_note(plan.totals_notes, "explosive_5.56"), nullptr);
    EXPECT_EQ(*find_note(plan.totals_notes, "explosive_5.56"), "uncertain");

    ASSERT_TRUE(plan.cheapest);
    EXPECT_EQ(plan.cheapest->plan, summed_plan);
    EXPECT_EQ(plan.cheapest->sulfur, summed_sulfur);
    EXPECT_TRUE(plan.without_plan.empty());
}

TEST_F(RaidPlanOnShippedData, IncludeHvAndLootOnlyActAsForOneTarget)
{
    for (const bool include_hv : {false, true}) {
        const RaidPlan plan = build_raid_plan("stone wall, garage door 2", include_hv);
        for (const PlanTarget& target : plan.targets)
            EXPECT_EQ(target.cheapest, gather_results(target.item, target.amount, with_hv(include_hv)).cheapest_mix)
                << target.item << " hv " << include_hv;
        EXPECT_EQ(find_total(plan, "hv_rocket") != nullptr, include_hv);
        const ExplosiveTotal* mlrs = find_total(plan, "mlrs_rocket");
        ASSERT_EQ(mlrs != nullptr, include_hv);
        if (mlrs) {
            // Found, never crafted: no sulfur, marked, and never planned with.
            EXPECT_EQ(mlrs->sulfur, 0);
            ASSERT_NE(find_note(plan.totals_notes, "mlrs_rocket"), nullptr);
            EXPECT_EQ(*find_note(plan.totals_notes, "mlrs_rocket"), "loot only");
            EXPECT_FALSE(plan.cheapest->plan.contains("mlrs_rocket"));
        }
    }
}

TEST_F(RaidPlanOnShippedData, NamesOutsideThePlanAreListedAndTheRestAnswered)
{
    const RaidPlan plan = build_raid_plan("rocket 3, qqqq, stone wall", false);
    EXPECT_EQ(plan.not_targets, Names{"rocket"});
    EXPECT_EQ(plan.unresolved, Names{"qqqq"});
    ASSERT_EQ(plan.targets.size(), 1u);
    EXPECT_EQ(plan.targets[0].item, "stone_wall");
    EXPECT_TRUE(plan.cheapest);

    const RaidPlan nothing = build_raid_plan("qqqq, rocket", false);
    EXPECT_TRUE(nothing.targets.empty());
    EXPECT_TRUE(nothing.totals.empty());
    EXPECT_FALSE(nothing.cheapest);
}

TEST(RaidPlan, TargetsWithoutAPlanAreNamedAndLeftOutOfTheCheapestOnly)
{
    // The tool cupboard has a health of its own and nothing that breaks it here.
    test::TempDataFolder folder(R"({
        "charge": {"craft": {"sulfur": 100}},
        "wall": {"health": 100}
    })", R"({"wall": {"raid": {"charge": 1}}, "tool_cupboard": {"raid": {"pickaxe": 3}}})");
    folder.load();
    const RaidPlan plan = build_raid_plan("wall 2, tool_cupboard", false);
    ASSERT_EQ(plan.targets.size(), 2u);
    EXPECT_FALSE(plan.targets[1].cheapest);
    EXPECT_EQ(plan.without_plan, Names{"tool_cupboard"});
    // No explosive breaks both, and the cheapest plan covers the wall.
    EXPECT_TRUE(plan.totals.empty());
    ASSERT_TRUE(plan.cheapest);
    EXPECT_EQ(plan.cheapest->plan, test::whole_map({{"charge", 2}}));
    EXPECT_EQ(plan.cheapest->sulfur, 200);
}

}  // namespace
}  // namespace cw
