#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <nlohmann/json.hpp>

#include "calc/game_data.h"
#include "calc/name_resolution.h"
#include "calc/results_page.h"
#include "support/data_fixture.h"

namespace {

using json = nlohmann::ordered_json;

struct Result {
    int status = -1;
    std::string out;
};

// Runs the built tool with a fixed argument string (our own, no outside input); off Windows
// it is ended after a number of seconds when one is given.
Result run_tool(const std::string& arguments, int time_limit_seconds = 0)
{
    std::string command = std::string(CINDERWATCH_BINARY_DIR) + "/bin/cinderwatch-calc " + arguments + " 2>&1";
#ifndef _WIN32
    if (time_limit_seconds > 0)
        command = "timeout " + std::to_string(time_limit_seconds) + " " + command;
#else
    (void)time_limit_seconds;
#endif
    Result result;
#ifdef _WIN32
    FILE* pipe = _popen(command.c_str(), "r");
#else
    FILE* pipe = popen(command.c_str(), "r");
#endif
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        result.out += buffer.data();
#ifdef _WIN32
    // Windows hands back the child's exit code itself.
    result.status = _pclose(pipe);
#else
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    return result;
}

std::string empty_fixture()
{
    return "--resources " + cw::test::fixture_path("empty").string() + " ";
}

TEST(Cli, AnswersTheWorkedExamplesOnEmptyData)
{
    const Result spear = run_tool(empty_fixture() + "stone_spear");
    ASSERT_EQ(spear.status, 0) << spear.out;
    const json report = json::parse(spear.out);
    EXPECT_EQ(report["base_cost"].dump(), R"({"wood":300,"stone":20})");
    EXPECT_EQ(report["found"], true);
    EXPECT_EQ(report["recycle"], nullptr);

    const json shells = json::parse(run_tool(empty_fixture() + "handmade_shell 47").out);
    EXPECT_EQ(shells["amount"], 47);
    EXPECT_EQ(shells["crafts_needed"], 24);
    EXPECT_EQ(shells["direct_recipe"].dump(), R"({"stone":120,"gunpowder":120})");

    const Result bombs = run_tool(empty_fixture() + "propane_explosive_bomb 3");
    EXPECT_NE(bombs.out.find("\"wood_wall\": 432.45"), std::string::npos) << bombs.out;
    EXPECT_NE(bombs.out.find("\"metal_wall\": 240.225"), std::string::npos) << bombs.out;
}

TEST(Cli, KeysComeInTheirFixedOrderAndEmptyMapsStayObjects)
{
    const json report = json::parse(run_tool(empty_fixture() + "--amount 5 wood").out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : report.items())
        keys.push_back(key);
    ASSERT_GE(keys.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 13),
              (std::vector<std::string>{"text", "item", "amount", "found", "matched_by", "did_you_mean",
                                        "display_name", "craft_yield", "crafts_needed", "direct_recipe",
                                        "base_cost", "recycle", "damage"}));
    EXPECT_EQ(report["amount"], 5);
    EXPECT_EQ(report["found"], false);
    EXPECT_EQ(report["direct_recipe"].dump(), "{}");
}

TEST(Cli, SuggestionsAndBadData)
{
    const json names = json::parse(run_tool(empty_fixture() + "--suggestions").out);
    ASSERT_TRUE(names.is_array());
    EXPECT_EQ(names.front(), "animal_fat");

    cw::test::TempDataFolder bad("[]");
    const Result result = run_tool("--resources " + bad.path().string() + " c4");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.out.find("items_base.json"), std::string::npos) << result.out;

    EXPECT_EQ(run_tool("--no-such-option").status, 64);
}

TEST(Cli, HelpGoesToStandardOutput)
{
    cw::test::TempFolder folder;
    for (const char* option : {"--help", "-h"}) {
        const auto file = folder.path() / "out.txt";
        const Result result = run_tool(std::string(option) + " c4 >" + file.string());
        EXPECT_EQ(result.status, 0) << option;
        EXPECT_EQ(result.out, "") << option;  // nothing on standard error
        EXPECT_TRUE(cw::test::read_text_file(file).starts_with("usage: cinderwatch-calc")) << option;
    }
}

TEST(Cli, NamesTheRuleThatReadTheTextOrTheCandidates)
{
    cw::test::load_shipped_data();
    const json wall = json::parse(run_tool("stone wall").out);
    EXPECT_EQ(wall["item"], "stone_wall");
    EXPECT_EQ(wall["found"], true);
    EXPECT_EQ(wall["matched_by"], "joined_words");
    EXPECT_EQ(wall["did_you_mean"], json::array());
    EXPECT_EQ(json::parse(run_tool("--amount 2 Timed Explosive Charge").out)["matched_by"], "display_name");
    const json door = json::parse(run_tool("door 3").out);
    EXPECT_EQ(door["found"], false);
    EXPECT_EQ(door["matched_by"], nullptr);
    EXPECT_EQ(door["did_you_mean"], json(cw::did_you_mean_candidates("door")));
    EXPECT_EQ(door["did_you_mean"].size(), 5u);
}

TEST(Cli, RaidAnswersOnEmptyData)
{
    const json wall = json::parse(run_tool(empty_fixture() + "--eco wooden_wall 2").out);
    EXPECT_EQ(wall["item"], "wood_wall");
    EXPECT_EQ(wall["damage_title"], "DAMAGE");
    EXPECT_EQ(wall["health"].dump(), "250.0");
    EXPECT_EQ(wall["raid"]["propane_explosive_bomb"], 2);
    EXPECT_EQ(wall["reverse_raid"], nullptr);
    EXPECT_EQ(wall["eco_raid"]["eoka_pistol_handmade_shell"].dump(),
              R"({"count":94,"display_name":"Eoka Pistol + Handmade Shell","detail":"Eoka Pistol x1 + Handmade Shell x94",)"
              R"("raw_cost":{"stone":235,"gunpowder":235,"wood":75,"metal_fragments":30}})");
    // Two walls: each takes the plan of one.
    EXPECT_EQ(wall["total_health"].dump(), "500.0");
    EXPECT_EQ(wall["cheapest"].dump(),
              R"({"plan":{"propane_explosive_bomb":4},"parts":[["propane_explosive_bomb",4]],"total_damage":576.6,)"
              R"("overkill":76.6,"sulfur":3600,"base_cost":{"empty_propane_tank":4,"charcoal":5400,"sulfur":3600,)"
              R"("animal_fat":60,"cloth":20},"pieces":2})");
    // explosive_5.56 is an item of its own here, without a recipe.
    EXPECT_EQ(wall["raid_card_notes"].dump(), R"({"explosive_5.56":"loot only"})");
    std::vector<std::string> keys;
    for (const auto& [key, value] : wall.items())
        keys.push_back(key);
    EXPECT_EQ(std::vector<std::string>(keys.end() - 10, keys.end()),
              (std::vector<std::string>{"damage", "damage_title", "health", "total_health", "raid", "reverse_raid",
                                        "raid_card", "raid_card_notes", "eco_raid", "cheapest"}));

    const json bomb = json::parse(run_tool(empty_fixture() + "propane_explosive_bomb").out);
    EXPECT_FALSE(bomb.contains("eco_raid"));
    EXPECT_EQ(bomb["damage_title"], "STRUCTURE DAMAGE (PER 1 PROPANE EXPLOSIVE BOMB)");
    EXPECT_EQ(bomb["reverse_raid"].dump(),
              R"({"wood_wall":2,"stone_wall":4,"metal_wall":8,"armored_wall":15,"wood_door":1,"wood_double_door":1,)"
              R"("sheet_metal_door":2})");
    EXPECT_EQ(bomb["health"], nullptr);
    EXPECT_EQ(bomb["raid_card_notes"].dump(), "{}");
    EXPECT_EQ(bomb["cheapest"], nullptr);
}

TEST(Cli, CheapestHonoursIncludeHv)
{
    cw::test::TempDataFolder folder(R"({"hv_rocket": {"craft": {"sulfur": 100}, "damage": {"stone_wall": 600}}})");
    const std::string resources = "--resources " + folder.path().string() + " ";
    EXPECT_EQ(json::parse(run_tool(resources + "stone_wall").out)["cheapest"]["parts"].dump(),
              R"([["propane_explosive_bomb",7]])");
    EXPECT_EQ(json::parse(run_tool(resources + "--include-hv stone_wall").out)["cheapest"]["parts"].dump(),
              R"([["hv_rocket",1]])");
}

TEST(Cli, HtmlPrintsTheSearchTabsPage)
{
    cw::test::load_fixture("empty");
    const cw::PageOptions options{cw::SectionFilters{true, false, true, false, false}, true, true};
    const Result page = run_tool(empty_fixture() +
                                 "--html --filters direct,raid --theme Neon --amount 3 --include-hv --eco stone_wall");
    ASSERT_EQ(page.status, 0) << page.out;
    EXPECT_EQ(page.out, cw::build_results_page({"stone_wall", 3}, options, *cw::find_theme("Neon")).html);

    const cw::Theme& default_theme = cw::theme_or_default(cw::DEFAULT_THEME_NAME);
    EXPECT_EQ(run_tool(empty_fixture() + "--html").out, cw::build_welcome_html(default_theme));
    EXPECT_EQ(run_tool(empty_fixture() + "--html c4 x").out, cw::build_no_match_html());
    EXPECT_EQ(run_tool(empty_fixture() + "--html rocket 2").out,
              cw::build_results_page({"rocket", 2}, {}, default_theme).html);
    EXPECT_NE(run_tool(empty_fixture() + "--html --filters none stone_spear").out.find("No sections selected"),
              std::string::npos);
}

// The README's example of a raid plan: the first JSON block after its heading.
json documented_raid_plan()
{
    const std::string readme = cw::test::read_text_file(std::filesystem::path(CINDERWATCH_SOURCE_DIR) / "README.md");
    const std::size_t section = readme.find("### Raid plans");
    const std::size_t begin = readme.find("```json\n", section);
    const std::size_t end = readme.find("```", begin + 8);
    if (section == std::string::npos || begin == std::string::npos || end == std::string::npos)
        return nullptr;
    return json::parse(readme.substr(begin + 8, end - begin - 8));
}

std::string kind_of(const json& value)
{
    if (value.is_number_integer())
        return "whole";
    if (value.is_number_float())
        return "real";
    return value.type_name();
}

// Where the tool's answer leaves the documented shape, or empty text. The members keyed by
// item hold whatever items the answer has, each of one shape; the README shows a few.
std::string shape_difference(const json& documented, const json& actual, const std::string& where,
                             bool keyed_by_item = false)
{
    if (kind_of(documented) != kind_of(actual))
        return where + ": " + kind_of(actual) + " where the README has " + kind_of(documented);
    // A pair such as ["c4", 4] is matched place by place.
    const bool pair = documented.is_array() && documented.size() == 2 &&
                      kind_of(documented[0]) != kind_of(documented[1]);
    if (pair) {
        if (actual.size() != 2)
            return where + ": " + actual.dump() + " is no pair";
        for (std::size_t i = 0; i < 2; ++i)
            if (std::string d = shape_difference(documented[i], actual[i], where + "." + std::to_string(i)); !d.empty())
                return d;
        return {};
    }
    if (documented.is_array() || (keyed_by_item && documented.is_object())) {
        if (documented.empty())
            return {};
        const json& example = documented.is_array() ? documented.front() : documented.begin().value();
        for (const auto& [key, value] : actual.items())
            if (std::string d = shape_difference(example, value, where + "." + key); !d.empty())
                return d;
        return {};
    }
    if (!documented.is_object())
        return {};
    std::vector<std::string> documented_keys, actual_keys;
    for (const auto& [key, value] : documented.items())
        documented_keys.push_back(key);
    for (const auto& [key, value] : actual.items())
        actual_keys.push_back(key);
    if (documented_keys != actual_keys)
        return where + ": keys " + actual.dump() + " differ from the README's";
    for (const auto& [key, value] : documented.items()) {
        const bool by_item = key == "plan" || key == "base_cost" || key == "totals" || key == "totals_notes";
        if (std::string d = shape_difference(value, actual[key], where + "." + key, by_item); !d.empty())
            return d;
    }
    return {};
}

TEST(Cli, RaidPlanJsonHasTheShapeTheReadmeShows)
{
    const json documented = documented_raid_plan();
    ASSERT_TRUE(documented.is_object());
    const std::string text = documented["text"].get<std::string>();
    const Result plan = run_tool("\"" + text + "\"");
    ASSERT_EQ(plan.status, 0) << plan.out;
    const json answer = json::parse(plan.out);
    EXPECT_EQ(shape_difference(documented, answer, "plan"), "");
    // The README's figures are the shipped data's.
    EXPECT_EQ(answer["cheapest"]["sulfur"], documented["cheapest"]["sulfur"]);
    EXPECT_EQ(answer["totals"]["c4"], documented["totals"]["c4"]);

    const Result page = run_tool("--html \"" + text + "\"");
    EXPECT_NE(page.out.find(">CHEAPEST RAID PLAN</div>"), std::string::npos) << page.out;
}

TEST(Cli, RefusesUnknownSectionsAndThemes)
{
    const Result section = run_tool("--filters direct,bases --html c4");
    EXPECT_EQ(section.status, 64);
    EXPECT_NE(section.out.find("'bases'"), std::string::npos) << section.out;
    const Result theme = run_tool("--theme Nope --html c4");
    EXPECT_EQ(theme.status, 64);
    EXPECT_NE(theme.out.find("Tactical Green"), std::string::npos) << theme.out;
}

TEST(Cli, RaidCardRowsScaleForBuildingPiecesOnly)
{
    cw::test::load_fixture("empty");
    for (const auto& [item, amount] : {std::pair<std::string, int>{"stone_wall", 2}, {"rocket", 4}, {"wood", 1}}) {
        const json report = json::parse(run_tool(empty_fixture() + item + " " + std::to_string(amount)).out);
        const std::optional<cw::AmountMap> expected = cw::get_raid_card_data(item, amount, false);
        if (!expected) {
            EXPECT_EQ(report["raid_card"], nullptr) << item;
            continue;
        }
        ASSERT_TRUE(report["raid_card"].is_object()) << item;
        ASSERT_EQ(report["raid_card"].size(), expected->size()) << item;
        for (const auto& [key, count] : *expected)
            EXPECT_EQ(report["raid_card"][key].get<double>(), count.to_double()) << item << " " << key;
    }
}

// Files that never end or are far too big in place of each data file: refused before they
// are read, with the bad-data status. A hang would show as the time-out's status 124.
TEST(Cli, DataFileThatIsNoRegularFileOrTooBigIsRefusedBeforeItIsRead)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        void (*make)(const fs::path& file);
        const char* problem;
    } replacements[] = {
#ifndef _WIN32
        {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
         "not a regular file"},
        {"a link to /dev/urandom", [](const fs::path& file) { fs::create_symlink("/dev/urandom", file); },
         "not a regular file"},
#endif
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "not a regular file"},
        {"a file one byte over the limit",
         [](const fs::path& file) {
             cw::test::write_text_file(file, "{}");
             fs::resize_file(file, cw::MAX_DATA_FILE_BYTES + 1);
         },
         "larger than 32 MiB"},
    };
    for (const char* name : {"items_base.json", "raid.json", "recycler.json", "aliases.json"}) {
        for (const auto& replacement : replacements) {
            SCOPED_TRACE(std::string(name) + " as " + replacement.what);
            cw::test::TempDataFolder folder("{}");
            const fs::path file = folder.path() / "data" / name;
            fs::remove(file);
            replacement.make(file);
            const Result result = run_tool("--resources " + folder.path().string() + " c4", 10);
            EXPECT_EQ(result.status, 2) << result.out;
            EXPECT_NE(result.out.find("Bad game data file " + file.string() + ": it is " + replacement.problem),
                      std::string::npos)
                << result.out;
        }
    }
}

}  // namespace
