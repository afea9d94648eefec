#include <gtest/gtest.h>

#include "calc/item_text.h"
#include "calc/search_input.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

TEST(ItemText, ParseSplitsTrailingDigitsOff)
{
    const std::pair<const char*, ParsedText> cases[] = {
        {"rocket 4", {"rocket", 4}},
        {"  C4  ", {"c4", 1}},
        {"4", {"4", 1}},
        {"rocket 4 4", {"rocket 4", 4}},
        {"rocket -4", {"rocket -4", 1}},
        {"rocket 04", {"rocket", 4}},
        {"wood   wall", {"wood   wall", 1}},
        {"wood   wall  7", {"wood wall", 7}},
        {"rocket 0", {"rocket", 0}},
        {"", {"", 1}},
        {"c4 99999999999999999999999", {"c4", 9223372036854775807}},
        // Pasted text: no-break, em, ideographic and line-separator spaces are white space.
        {"c4\u00a0", {"c4", 1}},
        {"rocket\u00a04", {"rocket", 4}},
        {"\u3000wood\u2003wall 2\u2028", {"wood wall", 2}},
        // Letters that merely share bytes with those spaces stay text.
        {"\u00e0\u2000\u00c2", {"\u00e0\u2000\u00c2", 1}},
        {"\u20ac 5", {"\u20ac", 5}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parse(text), expected) << text;
}

TEST(ItemText, PrettyNameTitleCasesKeysWithoutDisplayName)
{
    test::load_fixture("empty");
    const std::pair<const char*, const char*> cases[] = {
        {"explosive_5.56", "Explosive 5.56"},
        {"c4", "C4"},
        {"sheet_metal_door", "Sheet Metal Door"},
        {"40mm_he_grenade", "40Mm He Grenade"},
        {"pickaxe", "Metal Pickaxe"},
        {"aBC_dEF", "Abc Def"},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(pretty_name(key), expected) << key;
}

TEST(ItemText, RecentEntries)
{
    EXPECT_EQ(normalize_search_entry("rocket", 1), "rocket");
    EXPECT_EQ(normalize_search_entry("rocket", 4), "rocket 4");
}

TEST(SearchInput, TypedAmountsAndAliasesWinOverTheAmountBox)
{
    struct Case {
        const char* text;
        std::int64_t box;
        SearchValues expected;
    };
    const Case cases[] = {
        {"rocket 4", 7, {"rocket", 4}},
        {"C4", 7, {"c4", 7}},
        {"  c4 ", 3, {"c4", 3}},
        {"c4 0", 7, {"c4", 1}},
        {"wooden_door", 9, {"wood_door", 1}},
        {"wooden_door 3", 9, {"wood_door", 3}},
        {"   ", 5, {"", 5}},
        {"", 0, {"", 1}},
        {"c4 x", 2, {"c4 x", 2}},
        {"5", 2, {"5", 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read_search_text(c.text, c.box), c.expected) << c.text;
}

}  // namespace
}  // namespace cw
