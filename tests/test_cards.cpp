#include <gtest/gtest.h>

#include "calc/card_notes.h"
#include "calc/cards.h"
#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "calc/raid_mix.h"
#include "calc/item_icons.h"
#include "calc/queries.h"
#include "calc/structures.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

const std::string none = R"(<div style="color:#94a3b8; font-size:14px;">none</div>)";

AmountMap map_of(std::initializer_list<std::pair<const char*, Amount>> rows)
{
    AmountMap map;
    for (const auto& [key, value] : rows)
        map.set(key, value);
    return map;
}

// Small game data with icons for c4 and eoka_pistol only.
class Cards : public ::testing::Test {
protected:
    test::TempDataFolder data{R"({
        "c4": {"display_name": "C4"},
        "eoka_pistol": {"display_name": "Eoka Pistol"},
        "wood_door": {"display_name": "Wooden Door"}})"};
    std::string c4_icon;

    void SetUp() override
    {
        data.load();
        clear_icon_path_cache();
        test::write_text_file(data.path() / "rust_icons" / "c4.png", "png");
        test::write_text_file(data.path() / "rust_icons" / "eoka_pistol.png", "png");
        c4_icon = file_uri(fs::canonical(data.path() / "rust_icons" / "c4.png"));
    }
    void TearDown() override { clear_icon_path_cache(); }

    std::string c4_label(const std::string& color, int size = 28) const
    {
        const std::string px = std::to_string(size);
        return R"(<span style="white-space:nowrap;"><img src=")" + c4_icon + R"(" width=")" + px +
               R"(" height=")" + px +
               R"(" style="vertical-align:middle; margin-right:12px; border-radius:4px;">&nbsp;<span style="color:)" +
               color + R"(; font-weight:700; vertical-align:middle;">C4</span></span>)";
    }
};

TEST_F(Cards, ItemLabelWithAndWithoutIcon)
{
    EXPECT_EQ(build_item_label_html("c4", "#fca5a5"), c4_label("#fca5a5"));
    EXPECT_EQ(build_item_label_html("c4", "#fff", 20), c4_label("#fff", 20));
    EXPECT_EQ(build_item_label_html("gun_powder", "#abc"),
              R"(<span style="white-space:nowrap;"><span style="color:#abc; font-weight:700; )"
              R"(vertical-align:middle;">Gun Powder</span></span>)");
    EXPECT_NE(build_item_label_html("c4", "#abc", 28, "Boom").find(">Boom</span>"), std::string::npos);
}

TEST_F(Cards, ResultHeaderAndCardFrame)
{
    const Theme& theme = theme_or_default("Tactical Green");
    EXPECT_EQ(build_result_header_html("c4", 4, theme),
              "\n    <div style=\"color:#f0fdf4; font-size:26px; font-weight:900; margin-bottom:12px;\">"
              "\n        <img src=\"" + c4_icon +
                  "\" width=\"46\" height=\"46\" style=\"vertical-align:middle; margin-right:14px; "
                  "border-radius:6px;\">&nbsp;C4 <span style=\"color:#86efac;\">x4</span>\n    </div>\n    ");
    EXPECT_EQ(format_card_html("RAID", "<p>rows</p>", "#ef4444", "#86efac"),
              "\n    <table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"\n"
              "        margin-top:12px;\n        background-color: rgba(255,255,255,0.03);\n"
              "    \"><tr><td style=\"\n"
              "        border: 1px solid #ef4444;\n"
              "        border-radius: 14px;\n"
              "        padding: 12px;\n    \">\n"
              "        <div style=\"\n            color:#86efac;\n"
              "            font-size:16px;\n            font-weight:800;\n"
              "            margin-bottom:8px;\n            letter-spacing:0.5px;\n        \">RAID</div>\n"
              "        <p>rows</p>\n    </td></tr></table>\n    ");
}

TEST_F(Cards, AmountRowsKeepTheKindOfEachValue)
{
    EXPECT_EQ(build_rows_html(std::nullopt, "#fff"), none);
    EXPECT_EQ(build_rows_html(AmountMap{}, "#fff"), none);
    EXPECT_EQ(build_rows_html(map_of({{"c4", Amount::whole(2)}}), "#fca5a5"),
              "<div style=\"margin-left:4px; margin-bottom:4px;\">" + c4_label("#fca5a5") +
                  "<span style=\"color:#ffffff;\"> : x2</span></div>");

    const std::string rows = build_rows_html(
        map_of({{"wood_wall", Amount::real(288.3)}, {"stone_wall", Amount::whole(1000)},
                {"metal_wall", Amount::real(1000.0)}, {"armored_wall", Amount::other("high")}}),
        "#fff");
    for (const char* value : {" : x288.3<", " : x1000<", " : x1000.0<", " : xhigh<"})
        EXPECT_NE(rows.find(value), std::string::npos) << value;
    EXPECT_LT(rows.find("Wood Wall"), rows.find("Stone Wall"));
}

TEST_F(Cards, RaidRowsJoinContinuationKeys)
{
    const std::string plus = R"(<span style="color:#ffffff;"> + </span>)";
    const std::string open = R"(<div style="margin-left:4px; margin-bottom:4px;">)";
    const auto label = [](const std::string& name) {
        return R"(<span style="color:#f00; font-weight:700; vertical-align:middle;">)" + name + "</span>";
    };
    EXPECT_EQ(build_raid_rows_html(std::nullopt, "#f00"), none);
    EXPECT_EQ(build_raid_rows_html(AmountMap{}, "#f00"), none);

    const std::string two_lines = build_raid_rows_html(
        map_of({{"eoka_pistol", Amount::whole(1)}, {"+handmade_shell", Amount::whole(47)},
                {"c4", Amount::whole(2)}}),
        "#f00");
    const std::string eoka_icon = file_uri(fs::canonical(data.path() / "rust_icons" / "eoka_pistol.png"));
    EXPECT_EQ(two_lines,
              open + R"(<span style="white-space:nowrap;"><img src=")" + eoka_icon +
                  R"(" width="28" height="28" style="vertical-align:middle; margin-right:12px; border-radius:4px;">&nbsp;)" +
                  label("Eoka Pistol") + R"(</span><span style="color:#ffffff;"> : x1</span>)" + plus +
                  R"(<span style="white-space:nowrap;">)" + label("Handmade Shell") +
                  R"(</span><span style="color:#ffffff;"> : x47</span></div>)" + open + c4_label("#f00") +
                  R"(<span style="color:#ffffff;"> : x2</span></div>)");

    // A continuation key with no line before it starts the first line.
    const std::string first = build_raid_rows_html(
        map_of({{"+ c4", Amount::whole(1)}, {"+handmade_shell", Amount::whole(3)}}), "#f00");
    EXPECT_TRUE(first.starts_with(open + c4_label("#f00"))) << first;
    EXPECT_NE(first.find(plus), std::string::npos);

    // An alternative key, padded or not, shows as its canonical item.
    const std::string doors = build_raid_rows_html(
        map_of({{" wooden_door", Amount::whole(1)}, {"wood_door", Amount::whole(2)}}), "#f00");
    EXPECT_EQ(doors, open + R"(<span style="white-space:nowrap;">)" + label("Wooden Door") +
                         R"(</span><span style="color:#ffffff;"> : x1</span></div>)" + open +
                         R"(<span style="white-space:nowrap;">)" + label("Wooden Door") +
                         R"(</span><span style="color:#ffffff;"> : x2</span></div>)");
}

TEST_F(Cards, NotesFollowTheValueOfTheirRow)
{
    const std::string note = R"(<span style="color:#94a3b8; font-size:12px;"> (uncertain)</span>)";
    const std::string raid = build_raid_rows_html(
        map_of({{"eoka_pistol", Amount::whole(1)}, {"+handmade_shell", Amount::whole(47)},
                {"c4", Amount::whole(2)}}),
        "#f00", {{"eoka_pistol", "uncertain"}, {"c4", "loot only"}});
    EXPECT_NE(raid.find(R"(<span style="color:#ffffff;"> : x1</span>)" + note + R"(<span style="color:#ffffff;"> + </span>)"),
              std::string::npos) << raid;
    EXPECT_NE(raid.find(R"( : x2</span><span style="color:#94a3b8; font-size:12px;"> (loot only)</span></div>)"),
              std::string::npos) << raid;

    const std::string rows = build_rows_html(map_of({{"c4", Amount::whole(275)}, {"wood", Amount::whole(5)}}), "#f00",
                                             {{"c4", "and 19 more pieces of its grade"}});
    EXPECT_NE(rows.find(R"( : x275</span><span style="color:#94a3b8; font-size:12px;"> (and 19 more pieces of its grade)</span>)"),
              std::string::npos) << rows;
    EXPECT_EQ(rows.find("(uncertain)"), std::string::npos);
    EXPECT_EQ(build_rows_html(map_of({{"wood", Amount::whole(5)}}), "#f00", {{"c4", "x"}}),
              build_rows_html(map_of({{"wood", Amount::whole(5)}}), "#f00"));
}

TEST_F(Cards, CheapestRows)
{
    EXPECT_EQ(build_cheapest_rows_html(std::nullopt, "#f00"), none);

    RaidMix mix;
    mix.parts = {{"c4", 1}, {"eoka_pistol", 2}};
    mix.plan = map_of({{"c4", Amount::whole(1)}, {"eoka_pistol", Amount::whole(2)}});
    mix.sulfur = 2200;
    mix.total_damage = 550.5;
    mix.overkill = 0.0;
    const std::string without_raw = build_cheapest_rows_html(mix, "#f00");
    EXPECT_TRUE(without_raw.starts_with(R"(<div style="margin-left:4px; margin-bottom:6px;">)" +
                                        c4_label("#f00", 30) + R"(<span style="color:#ffffff;"> x1</span>)"
                                        R"(<span style="color:#ffffff;"> + </span>)"));
    EXPECT_NE(without_raw.find(R"(<div style="margin-left:4px; margin-bottom:4px;"><span style="color:#f00; )"
                               R"(font-weight:700;">Sulfur Cost</span><span style="color:#ffffff;"> : 2200</span></div>)"),
              std::string::npos);
    EXPECT_NE(without_raw.find(">Total Damage</span><span style=\"color:#ffffff;\"> : 550.5<"), std::string::npos);
    EXPECT_NE(without_raw.find(">Overkill</span><span style=\"color:#ffffff;\"> : 0.0<"), std::string::npos);
    EXPECT_EQ(without_raw.find("RAW COST"), std::string::npos);

    mix.base_cost = map_of({{"c4", Amount::whole(3)}});
    const std::string with_raw = build_cheapest_rows_html(mix, "#f00");
    EXPECT_TRUE(with_raw.ends_with(
        R"(<div style="margin-top:8px; margin-left:4px; color:#94a3b8; font-size:12px; font-weight:700;">RAW COST</div>)"
        R"(<div style="margin-left:4px; margin-bottom:3px;">)" +
        c4_label("#f00") + R"(<span style="color:#ffffff;"> : x3</span></div>)"));
    EXPECT_EQ(with_raw.find("pieces"), std::string::npos);

    // A plan for three pieces says what each takes, right under the combination.
    const RaidMix three = plan_for_pieces(mix, 3);
    const std::string rows = build_cheapest_rows_html(three, "#f00");
    const std::string line = R"(<div style="margin-left:4px; margin-bottom:6px; color:#94a3b8; font-size:12px;">)"
                             R"(3 pieces, each destroyed on its own: C4 x1 + Eoka Pistol x2 each</div>)";
    EXPECT_NE(rows.find(R"(<span style="color:#ffffff;"> x6</span></div>)" + line), std::string::npos) << rows;
}

TEST_F(Cards, HealthIsWholeWhenIntegral)
{
    const auto row = [](const std::string& value) {
        return R"(<div style="margin-left:4px; margin-bottom:4px;"><span style="color:#0f0; font-weight:700;">)"
               R"(Health</span><span style="color:#ffffff;"> : )" + value + "</span></div>";
    };
    EXPECT_EQ(build_health_rows_html("wood_wall", 250.0, "#0f0"), row("250"));
    EXPECT_EQ(build_health_rows_html("wood_wall", 144.15, "#0f0"), row("144.15"));
    EXPECT_EQ(build_health_rows_html("wood_wall", 333.5, "#0f0"), row("333.5"));
    EXPECT_EQ(build_health_rows_html("wood_wall", 1e20, "#0f0"), row("100000000000000000000"));
    EXPECT_EQ(build_health_rows_html("wood_wall", -0.0, "#0f0"), row("0"));

    // For an amount, the health of one piece and of all of them.
    EXPECT_EQ(build_health_rows_html("wood_wall", 250.0, "#0f0", 1), row("250"));
    EXPECT_EQ(build_health_rows_html("wood_wall", 144.15, "#0f0", 3),
              row("144.15") + R"(<div style="margin-left:4px; margin-bottom:4px;"><span style="color:#0f0; )"
                              R"(font-weight:700;">3 pieces</span><span style="color:#ffffff;"> : 432.45</span></div>)");
}

// Three stone pieces that share the wall's figures, one of them with another count, a fire
// count marked uncertain and a rocket players only find.
class CardNotes : public ::testing::Test {
protected:
    test::TempDataFolder data{R"({
        "wood_wall": {"health": 250},
        "stone_wall": {"health": 500},
        "stone_floor": {"health": 500, "damage_as": "stone_wall"},
        "stone_roof": {"health": 500, "damage_as": "stone_wall"},
        "c4": {"craft": {"sulfur": 1}, "damage": {"stone_wall": 275}},
        "mlrs_rocket": {"damage": {"stone_wall": 176.5}},
        "explosive_5.56": {"craft": {"sulfur": 10}},
        "molotov_cocktail": {"craft": {"cloth": 10}}})",
                              R"({
        "wood_wall": {"raid": {"c4": 1, "molotov_cocktail": 72}, "uncertain": ["molotov_cocktail"]},
        "stone_wall": {"raid": {"c4": 2, "mlrs_rocket": 3}},
        "stone_floor": {"raid": {"c4": 2, "mlrs_rocket": 3}},
        "stone_roof": {"raid": {"c4": 3}}})"};
    void SetUp() override { data.load(); }
};

TEST_F(CardNotes, BuildingPiecesNoteUncertainAndLootOnlyMethods)
{
    EXPECT_EQ(get_raid_card_notes("wood_wall", *get_raid("wood_wall")), (RowNotes{{"molotov_cocktail", "uncertain"}}));
    EXPECT_EQ(get_raid_card_notes("stone_wall", *get_raid("stone_wall")), (RowNotes{{"mlrs_rocket", "loot only"}}));
    EXPECT_TRUE(get_raid_card_notes("stone_roof", *get_raid("stone_roof")).empty());
}

TEST_F(CardNotes, AGradeWallStandsForThePiecesThatShareItsCount)
{
    const auto reverse = get_reverse_raid_options("c4");
    ASSERT_TRUE(reverse && reverse->contains("stone_floor"));
    // The floor takes damage as the wall and needs as many: the wall's row stands for it. The
    // roof needs another count and keeps its own row.
    const AmountMap folded = fold_building_grades(*reverse).rows;
    EXPECT_FALSE(folded.contains("stone_floor"));
    EXPECT_EQ(folded.size(), reverse->size() - 1);
    EXPECT_EQ(*folded.find("stone_wall"), Amount::whole(2));
    EXPECT_EQ(*folded.find("stone_roof"), Amount::whole(3));
    const RowNotes notes = get_raid_card_notes("c4", folded);
    ASSERT_NE(find_note(notes, "stone_wall"), nullptr);
    EXPECT_EQ(*find_note(notes, "stone_wall"), "and 1 more piece of its grade");
    EXPECT_EQ(notes.size(), 1u);

    EXPECT_EQ(get_raid_card_notes("molotov_cocktail", *get_reverse_raid_options("molotov_cocktail")),
              (RowNotes{{"wood_wall", "uncertain"}}));
    EXPECT_EQ(get_damage_card_notes(*get_damage("c4")), (RowNotes{{"stone_wall", "and 2 more pieces of its grade"}}));
}

TEST_F(Cards, EcoRowsInTheFixedOrderWithRawCosts)
{
    EXPECT_EQ(build_eco_rows_html("wood_wall", std::nullopt, "#f00"), none);
    EXPECT_EQ(build_eco_rows_html("wood_wall", EcoRaidAnswer{}, "#f00"), none);
    EXPECT_EQ(build_eco_rows_html("wood_wall", EcoRaidAnswer{{"rock", EcoMethod{3, "Rock", "Rock x3", {}}}}, "#f00"),
              none);

    const std::string soft = R"(<div style="margin-left:4px; margin-bottom:8px; color:#94a3b8; font-size:12px; )"
                             R"(font-weight:700;">SOFT SIDE VALUES</div>)";
    const std::string wall = build_eco_rows_html("wood_wall", get_eco_raid_methods("wood_wall"), "#f00");
    EXPECT_TRUE(wall.starts_with(soft)) << wall;
    const std::string door = build_eco_rows_html("wood_door", get_eco_raid_methods("wood_door"), "#f00");
    EXPECT_EQ(door.find("SOFT SIDE VALUES"), std::string::npos);

    // The combined method: the pistol's icon under the method's own name.
    const std::string eoka_icon = file_uri(fs::canonical(data.path() / "rust_icons" / "eoka_pistol.png"));
    EXPECT_NE(wall.find(R"(<div style="margin-left:4px; margin-bottom:4px;"><span style="white-space:nowrap;"><img src=")" +
                        eoka_icon + R"(" width="28" height="28" style="vertical-align:middle; margin-right:12px; )"
                        R"(border-radius:4px;">&nbsp;<span style="color:#f00; font-weight:700; vertical-align:middle;">)"
                        R"(Eoka Pistol + Handmade Shell</span></span><span style="color:#ffffff;"> : Eoka Pistol x1 + )"
                        R"(Handmade Shell x47</span></div>)"),
              std::string::npos)
        << wall;

    // Methods keep the fixed order whatever order the answer has; raw costs follow each.
    EcoRaidAnswer shuffled = {
        {"eoka_pistol_handmade_shell", EcoMethod{1, "Combined", "both", {}}},
        {"wooden_spear", EcoMethod{6, "Wooden Spear", "Wooden Spear x6",
                                   map_of({{"wood", Amount::whole(1800)}, {"c4", Amount::whole(2)}})}},
    };
    const std::string rows = build_eco_rows_html("stone_wall", shuffled, "#f00");
    EXPECT_LT(rows.find("Wooden Spear x6"), rows.find("Combined"));
    const std::string raw_line =
        R"(<div style="margin-left:18px; margin-bottom:8px; color:#94a3b8; font-size:12px;">)"
        R"(<span style="white-space:nowrap;"><span style="color:#94a3b8; font-weight:700; vertical-align:middle;">)"
        R"(Wood</span></span><span style="color:#cbd5e1;"> : x1800</span><span style="color:#64748b;"> )"
        "\u2022"
        R"( </span>)" + c4_label("#94a3b8", 20) + R"(<span style="color:#cbd5e1;"> : x2</span></div>)";
    EXPECT_NE(rows.find(raw_line), std::string::npos) << rows;
}

// The cheapest mix against wood_wall with nothing but the built-in items.
TEST(CheapestCard, WorkedExample)
{
    test::TempDataFolder data("{}");
    data.load();
    clear_icon_path_cache();
    test::write_text_file(data.path() / "rust_icons" / "propain_bomb.png", "png");
    const std::string icon = file_uri(fs::canonical(data.path() / "rust_icons" / "propain_bomb.png"));

    const auto mix = get_best_raid_mix("wood_wall");
    ASSERT_TRUE(mix.has_value());
    const std::string rows = build_cheapest_rows_html(mix, "#fca5a5");
    const std::string label_of = R"(<span style="white-space:nowrap;"><span style="color:#fca5a5; )"
                                 R"(font-weight:700; vertical-align:middle;">)";
    const auto raw_row = [&](const std::string& name, const std::string& amount) {
        return R"(<div style="margin-left:4px; margin-bottom:3px;">)" + label_of + name +
               R"(</span></span><span style="color:#ffffff;"> : x)" + amount + "</span></div>";
    };
    const auto figure = [](const std::string& name, const std::string& value) {
        return R"(<div style="margin-left:4px; margin-bottom:4px;"><span style="color:#fca5a5; font-weight:700;">)" +
               name + R"(</span><span style="color:#ffffff;"> : )" + value + "</span></div>";
    };
    EXPECT_EQ(rows,
              R"(<div style="margin-left:4px; margin-bottom:6px;"><span style="white-space:nowrap;"><img src=")" +
                  icon + R"(" width="30" height="30" style="vertical-align:middle; margin-right:12px; )"
                  R"(border-radius:4px;">&nbsp;<span style="color:#fca5a5; font-weight:700; vertical-align:middle;">)"
                  R"(Propane Explosive Bomb</span></span><span style="color:#ffffff;"> x2</span></div>)" +
                  figure("Sulfur Cost", "1800") + figure("Total Damage", "288.3") + figure("Overkill", "38.3") +
                  R"(<div style="margin-top:8px; margin-left:4px; color:#94a3b8; font-size:12px; )"
                  R"(font-weight:700;">RAW COST</div>)" +
                  raw_row("Empty Propane Tank", "2") + raw_row("Charcoal", "2700") + raw_row("Sulfur", "1800") +
                  raw_row("Animal Fat", "30") + raw_row("Cloth", "10"));
    clear_icon_path_cache();
}

}  // namespace
}  // namespace cw
