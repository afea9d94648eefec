#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/cards.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"
#include "calc/raid_plan.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structures.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

const Theme& default_theme() { return theme_or_default(DEFAULT_THEME_NAME); }

std::string page(const std::string& item, std::int64_t amount, const PageOptions& options = {},
                 const Theme& theme = default_theme())
{
    return build_results_page({item, amount}, options, theme).html;
}

// Positions of the titles in the page; npos for a missing one.
std::vector<std::size_t> title_positions(const std::string& html, const std::vector<std::string>& titles)
{
    std::vector<std::size_t> positions;
    for (const std::string& title : titles)
        positions.push_back(html.find(">" + title));
    return positions;
}

class ResultsPageOnShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::load_shipped_data(); }
};

TEST_F(ResultsPageOnShippedData, WelcomeAndNoMatchCards)
{
    for (const auto& [name, theme] : THEMES()) {
        const ResultsPage welcome = build_results_page({"", 1}, {}, theme);
        EXPECT_EQ(welcome.kind, PageKind::welcome);
        const std::string& html = welcome.html;
        EXPECT_NE(html.find("color:" + theme.text + "; font-size:22px; font-weight:900; margin-bottom:10px;\">Search any item"),
                  std::string::npos) << name;
        EXPECT_NE(html.find("color:" + theme.muted + "; font-size:14px; margin-bottom:8px;\">Type a Rust item"),
                  std::string::npos) << name;
        EXPECT_NE(html.find("color:" + theme.accent2 + "; font-weight:800; margin-bottom:4px;\">Examples"),
                  std::string::npos) << name;
        std::size_t previous = 0;
        for (const char* example : {"c4", "garage_door", "sheet_metal_double_door", "rocket 4"}) {
            const std::size_t at = html.find("color:" + theme.text + ";\">\u2022 " + example + "<");
            ASSERT_NE(at, std::string::npos) << example;
            EXPECT_GT(at, previous);
            previous = at;
        }
    }
    const ResultsPage missing = build_results_page({"no_such_item", 1}, {}, default_theme());
    EXPECT_EQ(missing.kind, PageKind::no_match);
    EXPECT_EQ(missing.html,
              "<div style=\"color:#f87171; font-size:18px; font-weight:800;\">No item found</div>\n"
              "<div style=\"color:#94a3b8; margin-top:6px;\">Try typing part of the item name and click "
              "a suggestion.</div>\n");
}

TEST_F(ResultsPageOnShippedData, CraftYieldLineFollowsTheHeader)
{
    const std::string html = page("gunpowder", 25);
    const std::string header = build_result_header_html("gunpowder", 25, default_theme());
    ASSERT_EQ(html.rfind(header, 0), 0u);
    EXPECT_EQ(html.find("<div style=\"color:#94a3b8; font-size:13px; margin-top:-4px; margin-bottom:8px;\">"
                        "Craft yield: 10 per craft \u2022 Crafts needed for x25: 3 \u2022 Total produced: 30</div>"),
              header.size());
    EXPECT_EQ(page("rocket", 2).find("Craft yield"), std::string::npos);  // one per craft
}

TEST_F(ResultsPageOnShippedData, NoSectionsShowsTheNoticeAndNoCardAtAll)
{
    const PageOptions none{SectionFilters::none(), true, true};
    const std::string html = page("stone_wall", 1, none);
    EXPECT_EQ(html, build_result_header_html("stone_wall", 1, default_theme()) +
                        "<div style=\"color:#f87171; font-size:16px; font-weight:800; margin-top:12px;\">No sections "
                        "selected</div>\n<div style=\"color:#94a3b8; margin-top:6px;\">Turn on one or more filters, "
                        "or press Show All.</div>\n");
}

// Every card in the page is exactly the card builder's output with the table's colours.
TEST_F(ResultsPageOnShippedData, CardsCarryTheirTitlesAndColours)
{
    for (const auto& [name, theme] : THEMES()) {
        const std::string building = page("stone_wall", 2, {SectionFilters{}, false, true}, theme);
        const std::optional<double> health = get_structure_health("stone_wall");
        ASSERT_TRUE(health);
        EXPECT_NE(building.find(format_card_html("TARGET HEALTH", build_health_rows_html("stone_wall", *health, "#93c5fd", 2),
                                                 theme.accent2, theme.accent2)),
                  std::string::npos) << name;
        EXPECT_NE(building.find(format_card_html("DIRECT RECIPE", build_rows_html(get_direct_recipe("stone_wall", 2), "#86efac"),
                                                 theme.success, theme.success)),
                  std::string::npos) << name;
        EXPECT_NE(building.find(format_card_html("BASE COST", build_rows_html(get_base_cost("stone_wall", 2), "#fcd34d"),
                                                 theme.warning, theme.warning)),
                  std::string::npos) << name;
        const auto raid_card = get_raid_card_data("stone_wall", 2, false);
        ASSERT_TRUE(raid_card);
        EXPECT_NE(building.find(format_card_html("RAID OPTIONS",
                                                 build_raid_rows_html(raid_card, "#fca5a5",
                                                                      get_raid_card_notes("stone_wall", *raid_card)),
                                                 theme.danger, theme.danger)),
                  std::string::npos) << name;

        const std::string rocket = page("rocket", 3, {}, theme);
        EXPECT_NE(rocket.find(format_card_html("RECYCLER", build_rows_html(get_recycle("rocket", 3), "#d8b4fe"),
                                               theme.accent, theme.accent2)),
                  std::string::npos) << name;
        const auto damage = get_damage("rocket", 3);
        ASSERT_TRUE(damage);
        EXPECT_NE(rocket.find(format_card_html(get_damage_title("rocket", 3),
                                               build_rows_html(damage, "#93c5fd", get_damage_card_notes(*damage)),
                                               theme.accent2, theme.accent2)),
                  std::string::npos) << name;
    }
}

TEST_F(ResultsPageOnShippedData, CardsComeInTheirFixedOrder)
{
    const std::string building = page("stone_wall", 1, {SectionFilters{}, false, true});
    const auto at = title_positions(building, {"TARGET HEALTH", "CHEAPEST RAID PATH", "DIRECT RECIPE",
                                               "BASE COST", "RAID OPTIONS", "ECO RAID"});
    for (std::size_t i = 0; i < at.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << i;
        if (i) {
            EXPECT_GT(at[i], at[i - 1]) << i;
        }
    }
    const std::string rocket = page("rocket", 1);
    const auto rocket_at = title_positions(rocket, {"DIRECT RECIPE", "BASE COST", "RAID OPTIONS", "RECYCLER",
                                                    get_damage_title("rocket")});
    for (std::size_t i = 0; i < rocket_at.size(); ++i) {
        ASSERT_NE(rocket_at[i], std::string::npos) << i;
        if (i) {
            EXPECT_GT(rocket_at[i], rocket_at[i - 1]) << i;
        }
    }
    EXPECT_EQ(rocket.find("TARGET HEALTH"), std::string::npos);
    EXPECT_EQ(rocket.find("CHEAPEST RAID PATH"), std::string::npos);
}

// The frame and title of a card, as format_card_html writes them before the rows.
std::string card_head(const std::string& title, const std::string& border, const std::string& title_color)
{
    const std::string card = format_card_html(title, "", border, title_color);
    return card.substr(0, card.find(title) + title.size());
}

TEST_F(ResultsPageOnShippedData, ATargetListShowsTheRaidPlanInTheThemesCardColours)
{
    const std::string text = "stone wall 4, sheet metal door 2, garage door, qqqq";
    const RaidPlan plan = build_raid_plan(lower_text(text), false);
    ASSERT_TRUE(plan.cheapest);
    for (const auto& [name, theme] : THEMES()) {
        const ResultsPage page = build_results_page(read_search_text(text, 5), {}, theme);
        EXPECT_EQ(page.kind, PageKind::results) << name;
        const std::string& html = page.html;
        const std::vector<std::pair<std::string, std::string>> cards = {
            {"NOT IN THE PLAN", theme.warning}, {"CHEAPEST RAID PLAN", theme.danger},
            {"TARGETS", theme.accent2},         {"EACH EXPLOSIVE ALONE", theme.danger},
            {"RAW COST", theme.warning},        {"CRAFTING QUEUE", theme.success}};
        std::size_t previous = 0;
        for (const auto& [title, colour] : cards) {
            const std::size_t at = html.find(card_head(title, colour, colour));
            ASSERT_NE(at, std::string::npos) << name << ": " << title;
            EXPECT_GT(at, previous) << title;
            previous = at;
        }
        EXPECT_NE(html.find("Raid Plan <span style=\"color:" + theme.accent2 + ";\">7 pieces"), std::string::npos);
        EXPECT_NE(html.find(">Total Sulfur</span><span style=\"color:#ffffff;\"> : " +
                            std::to_string(plan.cheapest->sulfur) + "<"),
                  std::string::npos);
        EXPECT_NE(html.find(">qqqq</span>"), std::string::npos);
    }
    // Nothing found: the names are shown, as text, and nothing is recorded.
    const ResultsPage nothing =
        build_results_page(read_search_text("qqqq, <img src=\"file:///etc/passwd\">", 1), {}, default_theme());
    EXPECT_EQ(nothing.kind, PageKind::no_match);
    EXPECT_NE(nothing.html.find(">&lt;img src=&quot;file:///etc/passwd&quot;&gt;</span>"), std::string::npos);
    EXPECT_EQ(nothing.html.find("<img"), std::string::npos);
}

TEST_F(ResultsPageOnShippedData, SectionBoxesChooseTheirCards)
{
    // Health and cheapest path stay while any section is on; the recipe cards show even empty.
    const PageOptions recycler_only{SectionFilters{false, false, false, true, false}};
    const std::string building = page("stone_wall", 1, recycler_only);
    EXPECT_NE(building.find(">TARGET HEALTH"), std::string::npos);
    EXPECT_NE(building.find(">CHEAPEST RAID PATH"), std::string::npos);
    EXPECT_EQ(building.find(">DIRECT RECIPE"), std::string::npos);
    EXPECT_EQ(building.find(">RAID OPTIONS"), std::string::npos);

    const std::string raw = page("wood", 1);
    EXPECT_NE(raw.find(">DIRECT RECIPE"), std::string::npos);
    EXPECT_NE(raw.find(">BASE COST"), std::string::npos);
    EXPECT_EQ(raw.find(">RECYCLER"), std::string::npos);

    // Eco raid only when asked for, and only under Raid Options.
    EXPECT_EQ(page("stone_wall", 1).find(">ECO RAID"), std::string::npos);
    const PageOptions eco_without_raid{SectionFilters{true, true, false, true, true}, false, true};
    EXPECT_EQ(page("stone_wall", 1, eco_without_raid).find(">ECO RAID"), std::string::npos);
}

// Raid data on a small table of our own: a wall with every kind of method.
class RaidCardData : public ::testing::Test {
protected:
    test::TempDataFolder data{
        R"({"test_wall": {"health": 100}, "lonely_wall": {"health": 50},
            "hv_rocket": {"display_name": "High Velocity Rocket"}, "mlrs_rocket": {},
            "eoka_pistol": {}, "handmade_shell": {}, "c4": {"damage": {"test_wall": 60}}})",
        R"({"test_wall": {"raid": {"c4": 2, "hv_rocket": 3, "mlrs_rocket": 1, "eoka_pistol": 5,
                                   "+handmade_shell": 10}}})"};
    void SetUp() override { data.load(); }
    void TearDown() override { test::load_shipped_data(); }
};

TEST_F(RaidCardData, BuildingPiecesScaleTheirMethodsAndDropHvUnlessIncluded)
{
    const std::optional<AmountMap> without_hv = get_raid_card_data("test_wall", 2, false);
    ASSERT_TRUE(without_hv);
    AmountMap expected;
    expected.set("c4", Amount::whole(4));
    expected.set("eoka_pistol", Amount::whole(10));
    expected.set("+handmade_shell", Amount::whole(20));
    EXPECT_EQ(*without_hv, expected);

    const std::optional<AmountMap> with_hv = get_raid_card_data("test_wall", 3, true);
    ASSERT_TRUE(with_hv);
    ASSERT_EQ(with_hv->size(), 5u);
    EXPECT_EQ(*with_hv->find("hv_rocket"), Amount::whole(9));
    EXPECT_EQ(*with_hv->find("mlrs_rocket"), Amount::whole(3));

    EXPECT_FALSE(get_raid_card_data("lonely_wall", 1, true));  // a piece without raid methods
}

TEST_F(RaidCardData, OtherItemsListWhatTheyDestroyUnscaled)
{
    const std::optional<AmountMap> c4 = get_raid_card_data("c4", 5, false);
    ASSERT_TRUE(c4);
    EXPECT_EQ(c4->find("test_wall") ? *c4->find("test_wall") : Amount::whole(-1), Amount::whole(2));
    EXPECT_EQ(*c4, *get_reverse_raid_options("c4"));
    EXPECT_FALSE(get_raid_card_data("nothing_at_all", 1, true));
}

}  // namespace
}  // namespace cw
