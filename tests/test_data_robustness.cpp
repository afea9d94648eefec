// Data files as a user may leave them after a hand edit: every value of a valid document
// replaced, one position at a time, by a value of every JSON type. Loading either succeeds
// or reports the file; every query afterwards answers without crashing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/game_data.h"
#include "fuzz/fuzz_queries.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

const Json ITEMS_FILE = Json::parse(R"({
  "rocket": {"display_name": "Rocket", "type": "ammo", "craft": {"metal_pipe": 2, "gun_powder": 150,
             "explosives": 10}, "damage": {"stone_wall": 137.5, "wood_wall": 1}},
  "gun_powder": {"craft": {"charcoal": 3, "sulfur": 2}, "craft_yield": 10},
  "explosives": {"craft": {"gun_powder": 50, "low_grade_fuel": 3, "sulfur": 10, "metal_fragments": 10}},
  "stone_wall": {"health": 500, "type": "building"}
})");
const Json RAID_FILE = Json::parse(R"({"stone_wall": {"raid": {"rocket": 4, "+explosives": 1}}})");
const Json RECYCLER_FILE = Json::parse(R"({"rocket": {"metal_pipe": 1, "gun_powder": 75}})");

const std::vector<Json> EVERY_TYPE = {
    nullptr, true, false, 0, -1, 9223372036854775807LL, 18446744073709551615ULL, 0.5, -2.25,
    1e308, "", "text", Json::array(), Json::array({1, "a", nullptr}), Json::object(),
    Json{{"a", 1}}, Json{{"rocket", Json{{"rocket", 2}}}},
};

// Every position of a document, as JSON pointers, the root included.
void collect_positions(const Json& value, const Json::json_pointer& here,
                       std::vector<Json::json_pointer>& out)
{
    out.push_back(here);
    if (value.is_object())
        for (const auto& [key, child] : value.items())
            collect_positions(child, here / key, out);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
            collect_positions(value[i], here / i, out);
}

void load_and_ask(const Json& items, const Json& raid, const Json& recycler)
{
    try {
        load_game_data_from_texts(items.dump(), raid.dump(), recycler.dump());
    } catch (const DataLoadError&) {
        // Reported to the user by the caller; the tables keep what they held.
    }
    fuzz::ask_every_query();
}

TEST(DataRobustness, EveryJsonTypeInEveryPositionOfEachFile)
{
    struct File {
        const char* name;
        const Json& document;
        std::function<void(const Json&)> load;
    };
    const std::vector<File> files = {
        {"items", ITEMS_FILE, [](const Json& d) { load_and_ask(d, RAID_FILE, RECYCLER_FILE); }},
        {"raid", RAID_FILE, [](const Json& d) { load_and_ask(ITEMS_FILE, d, RECYCLER_FILE); }},
        {"recycler", RECYCLER_FILE, [](const Json& d) { load_and_ask(ITEMS_FILE, RAID_FILE, d); }},
    };
    int loads = 0;
    for (const File& file : files) {
        std::vector<Json::json_pointer> positions;
        collect_positions(file.document, Json::json_pointer{}, positions);
        for (const auto& position : positions) {
            for (const Json& replacement : EVERY_TYPE) {
                SCOPED_TRACE(std::string(file.name) + " at '" + position.to_string() + "' = " +
                             replacement.dump());
                Json changed = file.document;
                changed[position] = replacement;
                file.load(changed);
                ++loads;
            }
        }
    }
    EXPECT_GT(loads, 500);
}

TEST(DataRobustness, TopLevelThatIsNotAnObjectNamesTheFileAndKeepsTheTables)
{
    load_game_data_from_texts(ITEMS_FILE.dump(), RAID_FILE.dump(), RECYCLER_FILE.dump());
    for (const Json& replacement : EVERY_TYPE) {
        if (replacement.is_object())
            continue;
        SCOPED_TRACE(replacement.dump());
        try {
            load_game_data_from_texts(ITEMS_FILE.dump(), replacement.dump(), RECYCLER_FILE.dump());
            FAIL() << "a raid file that is not an object was accepted";
        } catch (const DataLoadError& error) {
            EXPECT_EQ(error.file().filename(), "raid.json");
        }
        EXPECT_NE(DATA.find("rocket"), nullptr);
        EXPECT_NE(RAID.find("stone_wall"), nullptr);
    }
}

}  // namespace
}  // namespace cw
