// Reading a settings document into typed values: defaults, types, limits, and the two
// ways of meeting a value of the wrong type.
#include <limits>

#include <gtest/gtest.h>

#include "settings/json_values.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

SettingsValues lenient(const Json& document)
{
    return read_settings_values(document, SettingsReadMode::lenient);
}

TEST(JsonValues, WholeNumbersCutRealsAndClampInsteadOfWrapping)
{
    const struct {
        Json value;
        std::optional<long long> expected;
    } cases[] = {
        {Json(7), 7},
        {Json(-7), -7},
        {Json(12.9), 12},
        {Json(-12.9), -12},
        {Json(1e300), std::numeric_limits<long long>::max()},
        {Json(-1e300), std::numeric_limits<long long>::min()},
        {Json(std::numeric_limits<unsigned long long>::max()), std::numeric_limits<long long>::max()},
        {Json(true), std::nullopt},
        {Json("12"), std::nullopt},
        {Json(nullptr), std::nullopt},
        {Json::array({1}), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(whole_number(c.value), c.expected) << c.value.dump();
    EXPECT_EQ(whole_number_in(Json(5000000000LL), 0, 100), 100);
    EXPECT_EQ(whole_number_in(Json(-5000000000LL), 0, 100), 0);
}

TEST(JsonValues, TruthValueOfEveryType)
{
    for (const Json& value : {Json(nullptr), Json(false), Json(0), Json(0.0), Json(""), Json::array(), Json::object()})
        EXPECT_FALSE(truth_value(value)) << value.dump();
    for (const Json& value : {Json(true), Json(-1), Json(0.5), Json("no"), Json::array({0}), Json::object({{"a", 0}})})
        EXPECT_TRUE(truth_value(value)) << value.dump();
}

TEST(SettingsValues, EmptyAndNonObjectDocumentsGiveEveryDefault)
{
    for (const Json& document : {Json::object(), Json::array({1, 2}), Json(nullptr), Json("text")}) {
        const SettingsValues v = lenient(document);
        EXPECT_FALSE(v.main_window_pos);
        EXPECT_TRUE(v.filter_direct && v.filter_base && v.filter_raid && v.filter_recycler && v.filter_damage);
        EXPECT_FALSE(v.cheapest_allow_hv || v.eco_raid_enabled || v.crosshair_enabled);
        EXPECT_EQ(v.crosshair_style, 0);
        EXPECT_EQ(v.crosshair_color, (std::array<int, 3>{255, 255, 255}));
        EXPECT_EQ(v.crosshair_mode, "built_in");
        EXPECT_EQ(v.custom_crosshair_path, "");
        EXPECT_EQ(v.custom_crosshair_size, 125);
        EXPECT_EQ(v.custom_crosshair_opacity, 255);
        EXPECT_EQ(v.theme_name, "Tactical Green");
        EXPECT_EQ(v.size_preset, "Medium");
        EXPECT_EQ(v.brand_image_opacity, 100);
        EXPECT_FALSE(v.use_solid_background);
        EXPECT_EQ(v.solid_background_color, (std::array<int, 3>{0, 0, 0}));
        EXPECT_EQ(v.amount_value, 1);
        EXPECT_TRUE(v.rgb_enabled);
        EXPECT_FALSE(v.lightweight_mode || v.locked_position);
        EXPECT_TRUE(v.always_on_top);
        EXPECT_TRUE(v.recent_searches.empty());
        EXPECT_FALSE(v.notes_visible);
        EXPECT_TRUE(v.notes.empty());
        EXPECT_EQ(v.timer_minutes, 15);
        EXPECT_EQ(v.timer_seconds, 0);
        EXPECT_EQ(v.timer_remaining_seconds, 900);
        EXPECT_EQ(v.search_text, std::optional<std::string>(""));
        EXPECT_EQ(v.stats_overlay, Json::object());
        EXPECT_TRUE(v.fallbacks.empty());
    }
}

TEST(SettingsValues, NumbersAreClampedToTheirFields)
{
    const SettingsValues v = lenient(Json::parse(R"({
        "amount_value": 0, "timer_seconds": 75, "timer_minutes": 5000, "crosshair_style": 9,
        "solid_background_color": [300, -4, 12.7], "crosshair_color": [1e30, 3, 4, 99],
        "custom_crosshair_size": 99999999999, "main_window_pos": [-1e20, 20.5]})"));
    EXPECT_EQ(v.amount_value, 1);
    EXPECT_EQ(v.timer_seconds, 59);
    EXPECT_EQ(v.timer_minutes, 999);
    EXPECT_EQ(v.timer_remaining_seconds, 999 * 60 + 59);
    EXPECT_EQ(v.crosshair_style, 9);
    EXPECT_EQ(v.solid_background_color, (std::array<int, 3>{255, 0, 12}));
    EXPECT_EQ(v.crosshair_color, (std::array<int, 3>{255, 3, 4}));
    EXPECT_EQ(v.custom_crosshair_size, std::numeric_limits<int>::max());
    EXPECT_EQ(v.main_window_pos, (std::array<int, 2>{-POSITION_LIMIT, 20}));
    const SettingsValues far = lenient(Json::parse(R"({"notes": [{"x": 1e18, "y": -9999999999}]})"));
    EXPECT_EQ(far.notes.at(0).x, POSITION_LIMIT);
    EXPECT_EQ(far.notes.at(0).y, -POSITION_LIMIT);
    EXPECT_EQ(lenient(Json::parse(R"({"amount_value": 5000000})")).amount_value, 1000000);
    EXPECT_EQ(lenient(Json::parse(R"({"timer_remaining_seconds": -5})")).timer_remaining_seconds, 0);
}

TEST(SettingsValues, CheckedFormsAreSkippedOrReplacedInBothModes)
{
    const Json document = Json::parse(R"({
        "main_window_pos": [1, 2, 3], "crosshair_color": [1, 2], "solid_background_color": ["a", 2, 3],
        "notes": {"id": "x"}, "search_text": 5, "stats_overlay": [1], "use_solid_background": "yes"})");
    for (const auto mode : {SettingsReadMode::lenient, SettingsReadMode::strict}) {
        const SettingsValues v = read_settings_values(document, mode);
        EXPECT_FALSE(v.main_window_pos);
        EXPECT_FALSE(v.crosshair_color);
        EXPECT_EQ(v.solid_background_color, (std::array<int, 3>{0, 0, 0}));
        EXPECT_TRUE(v.notes.empty());
        EXPECT_FALSE(v.search_text);
        EXPECT_EQ(v.stats_overlay, Json::array({1}));
        EXPECT_TRUE(v.use_solid_background);
        EXPECT_TRUE(v.fallbacks.empty());
    }
}

TEST(SettingsValues, WrongTypesFallBackLenientlyAndFailStrictly)
{
    const struct {
        const char* document;
        const char* message;
    } cases[] = {
        {R"({"filter_raid": "no"})", R"("filter_raid" must be true or false, not a string.)"},
        {R"({"amount_value": "12"})", R"("amount_value" must be a number, not a string.)"},
        {R"({"timer_minutes": true})", R"("timer_minutes" must be a number, not a true/false value.)"},
        {R"({"theme_name": ["Neon"]})", R"("theme_name" must be a string, not an array.)"},
        {R"({"recent_searches": "rocket"})", R"("recent_searches" must be an array of strings, not a string.)"},
        {R"({"recent_searches": ["c4", 3, "rocket"]})", R"("recent_searches[1]" must be a string, not a whole number.)"},
        {R"({"notes": [{"text": "a"}, 7, {"text": "b"}]})", R"("notes[1]" must be an object, not a whole number.)"},
        {R"({"notes": [{"id": 4, "text": "a"}]})", R"("notes[0].id" must be a string, not a whole number.)"},
        {R"({"notes": [{"x": "10", "y": 4.9}]})", R"("notes[0].x" must be a number, not a string.)"},
        {R"({"notes_visible": null})", R"("notes_visible" must be true or false, not null.)"},
        {R"({"stats_overlay": {}, "lightweight_mode": {}})", R"("lightweight_mode" must be true or false, not an object.)"},
    };
    for (const auto& c : cases) {
        const Json document = Json::parse(c.document);
        try {
            (void)read_settings_values(document, SettingsReadMode::strict);
            ADD_FAILURE() << "no error for " << c.document;
        } catch (const SettingsValueError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        const SettingsValues v = lenient(document);
        ASSERT_EQ(v.fallbacks.size(), 1u) << c.document;
        EXPECT_EQ(v.fallbacks.front(), c.message);
    }
}

TEST(SettingsValues, LenientReadKeepsTheRestOfAListAndOfARecord)
{
    const SettingsValues v = lenient(Json::parse(R"({
        "recent_searches": ["c4", 3, "rocket"],
        "notes": [{"id": "note_1", "text": "a"}, 7, {"id": 4, "text": "b", "x": "10", "y": 4.9}, {"id": null}],
        "amount_value": "bad", "filter_base": false})"));
    EXPECT_EQ(v.recent_searches, (std::vector<std::string>{"c4", "rocket"}));
    ASSERT_EQ(v.notes.size(), 3u);
    EXPECT_EQ(v.notes[0].id, "note_1");
    EXPECT_EQ(v.notes[0].text, "a");
    EXPECT_EQ(v.notes[0].x, 200);
    EXPECT_FALSE(v.notes[1].id);
    EXPECT_EQ(v.notes[1].text, "b");
    EXPECT_EQ(v.notes[1].x, 200);
    EXPECT_EQ(v.notes[1].y, 4);
    EXPECT_FALSE(v.notes[2].id);
    EXPECT_EQ(v.amount_value, 1);
    EXPECT_FALSE(v.filter_base);
    EXPECT_EQ(v.fallbacks.size(), 5u);
}

TEST(SettingsValues, RemainingTimeDefaultsToTheLimitedSelection)
{
    EXPECT_EQ(lenient(Json::parse(R"({"timer_minutes": 10, "timer_seconds": 0})")).timer_remaining_seconds, 600);
    EXPECT_EQ(lenient(Json::parse(R"({"timer_minutes": -3, "timer_seconds": 75})")).timer_remaining_seconds, 59);
    EXPECT_EQ(lenient(Json::parse(R"({"timer_remaining_seconds": 42.8})")).timer_remaining_seconds, 42);
}

}  // namespace
}  // namespace cw
