// How typed names become items: the rules in their order, the amount they leave, the close
// match and the "did you mean" candidates, and the shipped aliases file.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/builtin_tables.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_aliases.h"
#include "calc/name_form.h"
#include "calc/name_resolution.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/search_links.h"
#include "calc/typo_distance.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

TEST(NameForm, IgnoresCasePunctuationSpacingAndTheBritishArmour)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Timed  Explosive-Charge", "timed explosive charge"},
        {"  explosive_5.56 ", "explosive 5 56"},
        {"ARMOURED wall", "armored wall"},
        {"Armour", "armor"},
        {"armourer", "armourer"},  // whole words only
        {"T-Shirt", "t shirt"},
        {"--- ...", ""},
        {"\u00dcber Box", "\u00dcber box"},  // other scripts keep their letters
    };
    for (const auto& [text, form] : cases)
        EXPECT_EQ(name_form(text), form) << text;
    EXPECT_EQ(compact_name_form("Bean-Can"), "beancan");
}

TEST(TypoDistance, CountsSlipsUpToTheLimit)
{
    struct Case {
        const char* a;
        const char* b;
        std::size_t limit;
        std::size_t distance;
    };
    for (const Case& c : {Case{"rocket", "rocket", 2, 0}, Case{"rockit", "rocket", 2, 1},
                          Case{"ak74", "ak47", 2, 1},  // a swap is one slip
                          Case{"satchell", "satchel", 2, 1}, Case{"armord wall", "armored wall", 2, 1},
                          Case{"", "abc", 5, 3}, Case{"abc", "", 5, 3},
                          Case{"kitten", "sitting", 5, 3}, Case{"kitten", "sitting", 2, 3},
                          Case{"a", "abcdefgh", 2, 3},  // too far apart in length alone
                          Case{"abcdef", "ghijkl", 1, 2}}) {
        EXPECT_EQ(typo_distance(c.a, c.b, c.limit), c.distance) << c.a << " / " << c.b;
        EXPECT_EQ(typo_distance(c.b, c.a, c.limit), c.distance) << c.b << " / " << c.a;
    }
}

class ShippedNames : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::load_shipped_data(); }
};

TEST_F(ShippedNames, EachRuleInItsOrder)
{
    const struct {
        const char* typed;
        const char* item;
        const char* rule;
    } cases[] = {
        {"c4", "c4", "key"},
        {"wooden_door", "wood_door", "key"},
        {"stone wall", "stone_wall", "joined_words"},
        {"Stone   Wall", "stone_wall", "joined_words"},
        {"hv rocket", "hv_rocket", "joined_words"},
        {"wooden door", "wood_door", "joined_words"},  // an alternative key, joined
        {"timed explosive charge", "c4", "display_name"},
        {"Timed Explosive-Charge!", "c4", "display_name"},
        {"semiautomatic pistol", "semi_automatic_pistol", "display_name"},
        {"armoured wall", "armored_wall", "display_name"},
        {"Armoured Double Door", "armored_double_door", "display_name"},
        {"explosive.timed", "c4", "shortname"},
        {"metal.refined", "high_quality_metal", "shortname"},
        {"hqm", "high_quality_metal", "alias"},
        {"ak", "assault_rifle", "alias"},
        {"ak-47", "assault_rifle", "alias"},
        {"bean can", "beancan_grenade", "alias"},
        {"tc", "tool_cupboard", "alias"},
        {"satchel", "satchel_charge", "alias"},
        {"explo", "explosive_5.56", "alias"},
        {"armord wall", "armored_wall", "close_match"},
        {"satchell", "satchel_charge", "close_match"},
        {"rockit", "rocket", "close_match"},
        {"ak74", "assault_rifle", "close_match"},
        // Nothing: two items one slip away, and names too short for a slip.
        {"rockt", "", ""},
        {"c5", "", ""},
        {"zz", "", ""},
    };
    for (const auto& c : cases) {
        const NameMatch match = resolve_item_name(c.typed);
        EXPECT_EQ(match.item, c.item) << c.typed;
        EXPECT_STREQ(match_rule_name(match.rule), c.rule) << c.typed;
    }
}

TEST_F(ShippedNames, TypedAmountsWinAndNamesTakeTheAmountBox)
{
    const struct {
        const char* typed;
        const char* item;
        std::int64_t amount;
        MatchRule rule;
    } cases[] = {
        {"garage door 3", "garage_door", 3, MatchRule::joined_words},
        {"Stone Wall", "stone_wall", 7, MatchRule::joined_words},
        {"rockit 2", "rocket", 2, MatchRule::close_match},
        {"hqm 0", "high_quality_metal", 1, MatchRule::alias},
        // A name that ends in a number, when the words before it name nothing.
        {"Workbench Level 3", "workbench_level_3", 7, MatchRule::joined_words},
        {"prototype 17 2", "prototype_17", 2, MatchRule::joined_words},
        // The trailing number is an amount wherever the words before it name an item.
        {"lr 300", "lr_300_assault_rifle", 300, MatchRule::alias},
        {"c4 x", "c4 x", 7, MatchRule::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_search_text(c.typed, 7), (SearchValues{c.item, c.amount, c.rule})) << c.typed;
}

// How the search field read every item key and alternative key before names were
// understood: the canonical key, and the amount box only for a text that is exactly it.
SearchValues read_as_key(const std::string& text, std::int64_t box)
{
    const std::string cleaned = trim_text(lower_text(text));
    const ParsedText parsed = parse(cleaned);
    const std::string item = canonicalize_item_name(parsed.item);
    return {item, cleaned != item ? std::max<std::int64_t>(1, parsed.amount) : box, MatchRule::key};
}

TEST_F(ShippedNames, NothingThatResolvedBeforeResolvesDifferently)
{
    std::vector<std::string> keys = get_searchable_item_names();
    for (const auto& [alternative, canonical] : CANONICAL_ITEM_ALIASES())
        if (DATA.contains(canonical))
            keys.push_back(alternative);
    ASSERT_GT(keys.size(), 200u);
    for (const std::string& key : keys) {
        std::string upper = key;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& text : {key, upper, "  " + key + " ", key + " 3", key + " 0"})
            EXPECT_EQ(read_search_text(text, 7), read_as_key(text, 7)) << text;
    }
}

TEST_F(ShippedNames, DidYouMeanListsNearItemsThenWordMatches)
{
    EXPECT_EQ(did_you_mean_candidates("rockt"), (std::vector<std::string>{"rock", "rocket"}));
    EXPECT_EQ(did_you_mean_candidates("tool cup"), (std::vector<std::string>{"tool_cupboard"}));
    const std::vector<std::string> doors = did_you_mean_candidates("door");
    ASSERT_EQ(doors.size(), 5u);
    for (const std::string& door : doors)
        EXPECT_NE(pretty_name(door).find("Door"), std::string::npos) << door;
    // The shortest names first: a plain door before a double one.
    EXPECT_LT(pretty_name(doors.front()).size(), pretty_name(doors.back()).size());

    for (const std::string& text : {std::string("c4 x"), std::string("5"), std::string(""),
                                    std::string(10000, 'a'), std::string("q q q q")})
        EXPECT_TRUE(did_you_mean_candidates(text).empty()) << text.substr(0, 20);
}

TEST_F(ShippedNames, EveryAliasAndDisplayNameAnswersForItsOwnItem)
{
    std::ifstream in(test::shipped_resources() / "data" / "aliases.json");
    const auto file = nlohmann::ordered_json::parse(in);
    std::size_t names = 0;
    for (const auto& [item, list] : file.items()) {
        EXPECT_TRUE(DATA.contains(item)) << item;
        names += list.size();
    }
    EXPECT_EQ(NAME_ALIASES.size(), names);  // the loader dropped none
    for (const NameAlias& alias : NAME_ALIASES)
        EXPECT_EQ(resolve_item_name(alias.name).item, alias.item) << alias.name;
    for (const std::string& key : get_searchable_item_names())
        EXPECT_EQ(resolve_item_name(pretty_name(key)).item, key) << pretty_name(key);
}

TEST_F(ShippedNames, UnknownTextNearSomeItemsOffersThemAsLinks)
{
    const Theme& theme = *find_theme("Neon");
    const ResultsPage page = build_results_page(read_search_text("door", 1), {}, theme);
    ASSERT_EQ(page.kind, PageKind::did_you_mean);
    EXPECT_TRUE(page.html.starts_with(
        "<div style=\"color:#f87171; font-size:18px; font-weight:800;\">No item found</div>"));
    EXPECT_NE(page.html.find("border: 1px solid " + theme.accent2), std::string::npos);
    EXPECT_NE(page.html.find(">DID YOU MEAN</div>"), std::string::npos);
    std::size_t previous = 0;
    for (const std::string& item : did_you_mean_candidates("door")) {
        const std::size_t link = page.html.find("<a href=\"" + search_link(item) + "\"");
        ASSERT_NE(link, std::string::npos) << item;
        EXPECT_GT(link, previous) << item;
        const std::size_t name = page.html.find(">" + pretty_name(item) + "</span></span></a>", link);
        EXPECT_NE(name, std::string::npos) << item;
        EXPECT_NE(page.html.substr(link, name - link).find("<img src=\"file://"), std::string::npos) << item;
        previous = link;
    }
    // Text near nothing keeps the bare card.
    EXPECT_EQ(build_results_page(read_search_text("c4 x", 1), {}, theme).html, build_no_match_html());
}

TEST(SearchLinks, CarryAnyKeyAndNothingElse)
{
    for (const std::string key : {"c4", "explosive_5.56", "a \"quoted\" <key>", "100%"}) {
        EXPECT_EQ(search_link(key).find_first_of(" \"<>"), std::string::npos) << key;
        EXPECT_EQ(item_of_search_link(search_link(key)), key);
    }
    EXPECT_EQ(search_link("explosive_5.56"), "#search:explosive_5.56");
    for (const char* other : {"https://example.com", "#search:", "#search:%4", "#search:%zz", "c4", "#c4"})
        EXPECT_EQ(item_of_search_link(other), std::nullopt) << other;
}

TEST(NameAliases, LoaderKeepsNamesOfKnownItemsAndGivesEachNameOneItem)
{
    test::TempDataFolder folder(R"({"rocket": {}, "rock": {}, "wood": {}})", "{}", "{}",
                                R"({"rocket": ["rkt", 5, "", "--", "boom"],
                                    "rock": ["Boom", "pebble"],
                                    "wood": "log",
                                    "nothing": ["x"],
                                    "tool_cupboard": ["tc"]})");
    folder.load();
    EXPECT_EQ(NAME_ALIASES, (std::vector<NameAlias>{{"rkt", "rocket"}, {"boom", "rocket"},
                                                    {"pebble", "rock"}, {"tc", "tool_cupboard"}}));
    EXPECT_EQ(resolve_item_name("BOOM").item, "rocket");
    EXPECT_EQ(resolve_item_name("tc").rule, MatchRule::alias);
}

TEST(NameAliases, AMissingOrBrokenFileStopsTheLoad)
{
    test::TempDataFolder folder("{}");
    std::filesystem::remove(folder.path() / "data" / "aliases.json");
    for (const char* text : {static_cast<const char*>(nullptr), "[]", "{\"rock\": "}) {
        if (text)
            test::write_text_file(folder.path() / "data" / "aliases.json", text);
        try {
            load_game_data(folder.path());
            ADD_FAILURE() << "no error for " << (text ? text : "a missing file");
        } catch (const DataLoadError& error) {
            EXPECT_EQ(error.file().filename(), "aliases.json") << error.what();
        }
    }
}

}  // namespace
}  // namespace cw
