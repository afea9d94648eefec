// The settings document's key table: each key's default, type, limits and checked form,
// read and written back, and the two ways of meeting a value of the wrong type.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/resource_folder.h"
#include "settings/json_values.h"
#include "settings/settings_keys.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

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

// One document read and written back: what the written document holds under `key`, and
// the lenient read's fallbacks, each of which a strict read reports as its error.
struct KeyCase {
    const char* key;
    Json document;
    Json written;
    std::vector<std::string> fallbacks = {};
};

std::vector<KeyCase> key_cases()
{
    const Json white = Json::array({255, 255, 255, CROSSHAIR_ALPHA});
    const auto note = [](Json id, const char* text, int x, int y) {
        return Json{{"id", std::move(id)}, {"text", text}, {"x", x}, {"y", y}};
    };
    return {
        // Each key missing: its default. (A missing window position moves nothing.)
        {"main_window_pos", {}, nullptr},
        {"filter_direct", {}, true},
        {"filter_base", {}, true},
        {"filter_raid", {}, true},
        {"filter_recycler", {}, true},
        {"filter_damage", {}, true},
        {"cheapest_allow_hv", {}, false},
        {"eco_raid_enabled", {}, false},
        {"crosshair_enabled", {}, false},
        {"crosshair_style", {}, 0},
        {"crosshair_color", {}, white},
        {"crosshair_mode", {}, "built_in"},
        {"custom_crosshair_path", {}, ""},
        {"custom_crosshair_size", {}, 125},
        {"custom_crosshair_opacity", {}, 255},
        {"theme_name", {}, "Tactical Green"},
        {"size_preset", {}, "Medium"},
        {"bg_alpha", {}, 0},
        {"brand_image_opacity", {}, 100},
        {"brand_image_scale", {}, 100},
        {"brand_image_path", {}, resource_path("background.png")},
        {"use_solid_background", {}, false},
        {"solid_background_color", {}, Json::array({0, 0, 0})},
        {"amount_value", {}, 1},
        {"rgb_enabled", {}, true},
        {"lightweight_mode", {}, false},
        {"locked_position", {}, false},
        {"always_on_top", {}, true},
        {"recent_searches", {}, Json::array()},
        {"notes_visible", {}, false},
        {"notes", {}, Json::array()},
        {"timer_minutes", {}, 15},
        {"timer_seconds", {}, 0},
        {"timer_remaining_seconds", {}, 900},
        {"search_text", {}, ""},
        {"stats_overlay", {}, Json::object()},
        {"crosshair_screen", {}, ""},
        {"crosshair_screen_index", {}, -1},
        {"crosshair_offset_x", {}, 0},
        {"crosshair_offset_y", {}, 0},
        {"toggle_key", {}, "F10"},

        // Values as they are written.
        {"main_window_pos", {{"main_window_pos", {312, 208}}}, {312, 208}},
        {"filter_base", {{"filter_base", false}}, false},
        {"theme_name", {{"theme_name", "Neon"}}, "Neon"},
        // Names the lists do not hold are kept, and saved back unchanged.
        {"theme_name", {{"theme_name", "Sunset"}}, "Sunset"},
        {"size_preset", {{"size_preset", "Huge"}}, "Huge"},
        {"crosshair_mode", {{"crosshair_mode", "custom"}}, "custom"},
        {"stats_overlay", {{"stats_overlay", {{"visible", true}, {"x", 333}}}}, {{"visible", true}, {"x", 333}}},

        // Numbers: reals cut toward zero, then clamped to the key's limits, never wrapped.
        {"amount_value", {{"amount_value", 0}}, 1},
        {"amount_value", {{"amount_value", -40}}, 1},
        {"amount_value", {{"amount_value", 7.9}}, 7},
        {"amount_value", {{"amount_value", 5000000}}, 1000000},
        {"amount_value", {{"amount_value", 5e12}}, 1000000},
        {"timer_minutes", {{"timer_minutes", 5000}}, 999},
        {"timer_seconds", {{"timer_seconds", 75}}, 59},
        {"timer_remaining_seconds", {{"timer_remaining_seconds", -5}}, 0},
        {"timer_remaining_seconds", {{"timer_remaining_seconds", 42.8}}, 42},
        {"crosshair_offset_x", {{"crosshair_offset_x", 10}}, 10},
        {"crosshair_offset_y", {{"crosshair_offset_y", -5.7}}, -5},
        {"crosshair_offset_x", {{"crosshair_offset_x", -1e9}}, -CROSSHAIR_OFFSET_LIMIT},
        {"crosshair_screen_index", {{"crosshair_screen_index", -30}}, -1},
        // Any text is kept as it is; the Settings tab reads one that names no key as F10.
        {"toggle_key", {{"toggle_key", "Ctrl+F9"}}, "Ctrl+F9"},
        {"crosshair_screen", {{"crosshair_screen", 2}}, "", {R"("crosshair_screen" must be a string, not a whole number.)"}},
        // Any style number is kept; the overlay limits size and opacity itself.
        {"crosshair_style", {{"crosshair_style", 9}}, 9},
        {"custom_crosshair_size", {{"custom_crosshair_size", 99999999999}}, std::numeric_limits<int>::max()},
        {"brand_image_opacity", {{"brand_image_opacity", 5}}, 5},
        {"main_window_pos", {{"main_window_pos", {-1e20, 20.5}}}, {-POSITION_LIMIT, 20}},
        {"solid_background_color", {{"solid_background_color", {300, -4, 12.7}}}, {255, 0, 12}},
        // The stored alpha is not used: the overlay's colour always has its own.
        {"crosshair_color", {{"crosshair_color", {1e30, 3, 4, 99}}}, {255, 3, 4, CROSSHAIR_ALPHA}},
        {"notes", {{"notes", {{{"x", 1e18}, {"y", -9999999999}}}}}, {note(nullptr, "", POSITION_LIMIT, -POSITION_LIMIT)}},

        // The remaining time defaults to the selection, after its limits.
        {"timer_remaining_seconds", {{"timer_minutes", 10}, {"timer_seconds", 0}}, 600},
        {"timer_remaining_seconds", {{"timer_minutes", -3}, {"timer_seconds", 75}}, 59},
        {"timer_remaining_seconds", {{"timer_minutes", 5000}, {"timer_seconds", 75}}, 999 * 60 + 59},

        // Forms the restore checks: skipped or replaced in either mode, never an error.
        {"main_window_pos", {{"main_window_pos", {1, 2, 3}}}, nullptr},
        {"crosshair_color", {{"crosshair_color", {1, 2}}}, nullptr},
        {"solid_background_color", {{"solid_background_color", {"a", 2, 3}}}, {0, 0, 0}},
        {"notes", {{"notes", {{"id", "x"}}}}, Json::array()},
        {"search_text", {{"search_text", 5}}, nullptr},
        {"stats_overlay", {{"stats_overlay", {1}}}, {1}},
        {"use_solid_background", {{"use_solid_background", "yes"}}, true},
        {"use_solid_background", {{"use_solid_background", 0}}, false},
        // Written as fixed values, whatever is stored.
        {"bg_alpha", {{"bg_alpha", 77}}, 0},
        {"brand_image_scale", {{"brand_image_scale", 250}}, 100},
        {"brand_image_path", {{"brand_image_path", "/elsewhere.png"}}, resource_path("background.png")},

        // The wrong type: the key's default, and the message a strict read fails with.
        {"filter_raid", {{"filter_raid", "no"}}, true, {R"("filter_raid" must be true or false, not a string.)"}},
        {"amount_value", {{"amount_value", "12"}}, 1, {R"("amount_value" must be a number, not a string.)"}},
        {"timer_minutes", {{"timer_minutes", true}}, 15, {R"("timer_minutes" must be a number, not a true/false value.)"}},
        {"theme_name", {{"theme_name", {"Neon"}}}, "Tactical Green", {R"("theme_name" must be a string, not an array.)"}},
        {"notes_visible", {{"notes_visible", nullptr}}, false, {R"("notes_visible" must be true or false, not null.)"}},
        {"lightweight_mode", {{"stats_overlay", Json::object()}, {"lightweight_mode", Json::object()}}, false,
         {R"("lightweight_mode" must be true or false, not an object.)"}},
        {"recent_searches", {{"recent_searches", "rocket"}}, Json::array(),
         {R"("recent_searches" must be an array of strings, not a string.)"}},
        // A list or a record keeps the rest of its entries.
        {"recent_searches", {{"recent_searches", {"c4", 3, "rocket"}}}, {"c4", "rocket"},
         {R"("recent_searches[1]" must be a string, not a whole number.)"}},
        {"notes", {{"notes", {{{"text", "a"}}, 7, {{"text", "b"}}}}}, {note(nullptr, "a", 200, 200), note(nullptr, "b", 200, 200)},
         {R"("notes[1]" must be an object, not a whole number.)"}},
        {"notes", {{"notes", {{{"id", 4}, {"text", "a"}}}}}, {note(nullptr, "a", 200, 200)},
         {R"("notes[0].id" must be a string, not a whole number.)"}},
        {"notes", {{"notes", {{{"x", "10"}, {"y", 4.9}}}}}, {note(nullptr, "", 200, 4)},
         {R"("notes[0].x" must be a number, not a string.)"}},
        {"notes",
         {{"notes", {{{"id", "note_1"}, {"text", "a"}}, 7, {{"id", 4}, {"text", "b"}, {"x", "10"}, {"y", 4.9}}, {{"id", nullptr}}}}},
         {note("note_1", "a", 200, 200), note(nullptr, "b", 200, 4), note(nullptr, "", 200, 200)},
         {R"("notes[1]" must be an object, not a whole number.)", R"("notes[2].id" must be a string, not a whole number.)",
          R"("notes[2].x" must be a number, not a string.)"}},
    };
}

TEST(SettingKeys, EachKeyIsReadAndWrittenByItsRule)
{
    const Json defaults = settings_document(read_settings_values(Json::object(), SettingsReadMode::lenient));
    std::vector<std::string> keys_with_a_default;
    for (const KeyCase& c : key_cases()) {
        const std::string context = std::string(c.key) + " of " + c.document.dump();
        const SettingsValues values = read_settings_values(c.document, SettingsReadMode::lenient);
        const Json written = settings_document(values);
        EXPECT_EQ(written[c.key], c.written) << context;
        EXPECT_EQ(values.fallbacks, c.fallbacks) << context;
        // No other key takes anything from it, but the remaining time from the selection.
        const bool selection = c.document.contains("timer_minutes") || c.document.contains("timer_seconds");
        for (const auto& [key, value] : written.items()) {
            if (key != c.key && !c.document.contains(key) && !(selection && key == "timer_remaining_seconds")) {
                EXPECT_EQ(value, defaults[key]) << key << " in " << context;
            }
        }
        try {
            (void)read_settings_values(c.document, SettingsReadMode::strict);
            EXPECT_TRUE(c.fallbacks.empty()) << "no error for " << context;
        } catch (const SettingsValueError& error) {
            ASSERT_FALSE(c.fallbacks.empty()) << error.what();
            EXPECT_EQ(error.what(), c.fallbacks.front()) << context;
        }
        if (c.document.empty())
            keys_with_a_default.emplace_back(c.key);
    }
    // Every key of the table has its default here, and nothing else is written.
    std::vector<std::string> table;
    for (const SettingKey& key : SETTINGS_KEYS)
        table.emplace_back(key.name);
    EXPECT_EQ(keys_with_a_default, table);
    EXPECT_EQ(defaults.size(), table.size());
}

TEST(SettingKeys, ADocumentThatIsNoObjectReadsAsAnEmptyOne)
{
    const Json defaults = settings_document(read_settings_values(Json::object(), SettingsReadMode::lenient));
    for (const Json& document : {Json::array({1, 2}), Json(nullptr), Json("text"), Json(7)}) {
        const SettingsValues values = read_settings_values(document, SettingsReadMode::strict);
        EXPECT_EQ(settings_document(values), defaults) << document.dump();
        EXPECT_TRUE(values.fallbacks.empty());
    }
}

}  // namespace
}  // namespace cw
