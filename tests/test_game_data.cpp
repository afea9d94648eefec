#include <gtest/gtest.h>

#include "calc/game_data.h"
#include "calc/queries.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

using test::TempDataFolder;

std::vector<std::string> keys_of(const AmountMap& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(GameData, EmptyFilesHoldOnlyTheBuiltInEntriesInTableOrder)
{
    test::load_fixture("empty");
    std::vector<std::string> keys;
    for (const auto& [key, entry] : DATA)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"wooden_spear", "stone_spear", "handmade_shell",
                                              "eoka_pistol", "pickaxe", "machete", "longsword",
                                              "animal_fat", "propane_explosive_bomb",
                                              "tool_cupboard", "explosive_5.56"}));
    const ItemEntry* ammo = DATA.find("explosive_5.56");
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->craft_yield, 2);
    EXPECT_FALSE(ammo->display_name.has_value());
    EXPECT_EQ(DATA.find("tool_cupboard")->health, 100);
}

TEST(GameData, ItemsFileEntryIsKeptWholeWithoutMerging)
{
    TempDataFolder folder(R"({"propane_explosive_bomb": {"display_name": "Bomb"},
                              "explosive_5.56": {"craft_yield": 3}})");
    folder.load();
    EXPECT_FALSE(DATA.find("propane_explosive_bomb")->damage.has_value());
    EXPECT_EQ(DATA.find("propane_explosive_bomb")->display_name, "Bomb");
    EXPECT_EQ(DATA.find("explosive_5.56")->craft_yield, 3);
}

// The ammunition gains its yield of 2 only when its entry has no craft_yield member at all:
// any value the file gives, however odd, stays and is read as the queries read it.
TEST(GameData, AmmunitionYieldIsAddedOnlyWhereTheMemberIsMissing)
{
    const std::pair<const char*, std::int64_t> cases[] = {
        {"{}", 2}, {R"({"craft_yield": 3})", 3}, {R"({"craft_yield": null})", 1},
        {R"({"craft_yield": 0})", 1}, {R"({"craft_yield": "many"})", 1},
    };
    for (const auto& [entry, yield] : cases) {
        TempDataFolder folder(std::string(R"({"explosive_5.56": )") + entry + "}");
        folder.load();
        EXPECT_EQ(get_craft_yield("explosive_5.56"), yield) << entry;
    }
}

TEST(GameData, WrongShapesAreDroppedWhileLoading)
{
    TempDataFolder folder(
        R"({"c4": {"craft": {"explosives": 20, "cloth": "five"}}, "bad": 5, "list": [],
            "handmade_shell": {}, "wood_wall": {}, "stone_wall": {}, "explosives": {}})",
        R"({"wood_wall": {"raid": {"c4": 1, "rocket": 2}, "note": "x"},
            "stone_wall": {"raid": {"+ handmade_shell": 4, " c4": 3, "unknown": 1}},
            "tool_cupboard": {"raid": {"c4": 1}},
            "c4": {"raid": []}, "ghost": {"raid": {"c4": 1}}, "handmade_shell": 7})",
        R"({"c4": {"explosives": 0.5, "ghost": 1}, "bad": {"c4": 1}, "handmade_shell": []})");
    folder.load();
    EXPECT_FALSE(DATA.contains("bad"));
    EXPECT_FALSE(DATA.contains("list"));
    EXPECT_EQ(keys_of(*DATA.find("c4")->craft), std::vector<std::string>{"explosives"});

    // Only items of the items file are valid targets and methods.
    EXPECT_FALSE(RAID.contains("ghost"));
    EXPECT_FALSE(RAID.contains("tool_cupboard"));
    EXPECT_FALSE(RAID.contains("handmade_shell"));
    ASSERT_TRUE(RAID.contains("c4"));
    EXPECT_TRUE(RAID.find("c4")->raid.empty());
    EXPECT_EQ(keys_of(RAID.find("stone_wall")->raid),
              (std::vector<std::string>{"+ handmade_shell", "propane_explosive_bomb", "c4",
                                        "explosive_5.56", "satchel_charge", "rocket"}));

    EXPECT_EQ(keys_of(*RECYCLER.find("c4")), std::vector<std::string>{"explosives"});
    EXPECT_FALSE(RECYCLER.contains("bad"));
    EXPECT_FALSE(RECYCLER.contains("handmade_shell"));
}

TEST(GameData, RaidCorrectionsAppendPropaneRowsAndOverrideCounts)
{
    TempDataFolder folder(R"({"wood_wall": {}, "stone_wall": {}, "c4": {}, "rocket": {}})",
                          R"({"wood_wall": {"raid": {"c4": 1, "rocket": 2}},
                              "stone_wall": {"raid": {"c4": 3}}})");
    folder.load();
    const AmountMap& wood = RAID.find("wood_wall")->raid;
    EXPECT_EQ(keys_of(wood), (std::vector<std::string>{"c4", "rocket", "propane_explosive_bomb",
                                                       "molotov_cocktail", "explosive_5.56",
                                                       "satchel_charge"}));
    EXPECT_EQ(*wood.find("propane_explosive_bomb"), Amount::whole(2));
    EXPECT_EQ(*wood.find("explosive_5.56"), Amount::whole(49));
    EXPECT_EQ(*RAID.find("stone_wall")->raid.find("c4"), Amount::whole(2));
    const AmountMap& garage = RAID.find("garage_door")->raid;
    EXPECT_EQ(keys_of(garage), (std::vector<std::string>{"explosive_5.56", "c4"}));
    EXPECT_EQ(*garage.find("c4"), Amount::whole(2));
    EXPECT_EQ(*RAID.find("armored_wall")->raid.find("explosive_5.56"), Amount::whole(799));
}

TEST(GameData, CountsAndAmountsKeepTheirKind)
{
    TempDataFolder folder(R"({"a": {"craft": {"b": 2.0}}, "b": {}, "t": {}})",
                          R"({"t": {"raid": {"a": 1.5, "b": "lots"}}})",
                          R"({"a": {"b": 1}})");
    folder.load();
    EXPECT_EQ(*DATA.find("a")->craft->find("b"), Amount::real(2.0));
    EXPECT_EQ(*RAID.find("t")->raid.find("a"), Amount::real(1.5));
    EXPECT_EQ(*RAID.find("t")->raid.find("b"), Amount::other("lots"));
    EXPECT_EQ(*RECYCLER.find("a")->find("b"), Amount::whole(1));
}

TEST(GameData, BadFilesStopTheLoadAndKeepTheTables)
{
    test::load_fixture("empty");
    const std::size_t before = DATA.size();
    struct Case {
        const char* items;
        const char* expected;
    };
    for (const Case& c : {Case{"[1, 2]", "top level is not a JSON object"},
                          Case{"{\"a\": ", "not valid JSON"}, Case{"null", "top level"}}) {
        TempDataFolder folder(c.items);
        try {
            load_game_data(folder.path());
            ADD_FAILURE() << "no error for " << c.items;
        } catch (const DataLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
            EXPECT_EQ(error.file().filename(), "items_base.json");
        }
    }
    test::TempFolder missing;
    EXPECT_THROW(load_game_data(missing.path()), DataLoadError);
    EXPECT_EQ(DATA.size(), before);
}

TEST(GameData, ParseErrorNamesItsPosition)
{
    TempDataFolder folder("{}", "{\n  \"a\": }");
    try {
        load_game_data(folder.path());
        FAIL();
    } catch (const DataLoadError& error) {
        EXPECT_EQ(error.file().filename(), "raid.json");
        EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
    }
}

TEST(GameData, NumberTooLargeForADoubleIsABadFileNotACrash)
{
    TempDataFolder folder(R"({"rocket": {"health": 1e999}})");
    EXPECT_THROW(load_game_data(folder.path()), DataLoadError);
}

TEST(GameData, CanonicalNamesAndSuggestions)
{
    TempDataFolder folder(R"({"wooden_door": {}, "explosives": {}, "wood_door": {}})");
    folder.load();
    EXPECT_EQ(canonicalize_item_name("wooden_door"), "wood_door");
    EXPECT_EQ(canonicalize_item_name("armor_double_door"), "armored_double_door");
    EXPECT_EQ(canonicalize_item_name(""), "");
    EXPECT_EQ(canonicalize_item_name("c4"), "c4");
    const auto names = get_searchable_item_names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "wooden_door"), 0);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    const auto ammo = std::find(names.begin(), names.end(), "explosive_5.56");
    const auto explosives = std::find(names.begin(), names.end(), "explosives");
    ASSERT_NE(ammo, names.end());
    EXPECT_LT(ammo, explosives);
}

}  // namespace
}  // namespace cw
