#include "settings/settings_keys.h"

#include "calc/resource_folder.h"
#include "settings/size_presets.h"
#include "style/appearance_limits.h"
#include "style/brand_images.h"

namespace cw {
namespace {

using namespace setting_rules;
using S = SettingsValues;
using Json = nlohmann::ordered_json;

int selected_countdown(const SettingsValues& values)
{
    return values.timer_minutes * 60 + values.timer_seconds;
}

}  // namespace

const std::array<SettingKey, 41> SETTINGS_KEYS{{
    {"main_window_pos", Position{&S::main_window_pos}},
    {"filter_direct", Flag{&S::filter_direct, true}},
    {"filter_base", Flag{&S::filter_base, true}},
    {"filter_raid", Flag{&S::filter_raid, true}},
    {"filter_recycler", Flag{&S::filter_recycler, true}},
    {"filter_damage", Flag{&S::filter_damage, true}},
    {"cheapest_allow_hv", Flag{&S::cheapest_allow_hv, false}},
    {"eco_raid_enabled", Flag{&S::eco_raid_enabled, false}},
    {"crosshair_enabled", Flag{&S::crosshair_enabled, false}},
    // Any style number is kept: the overlay draws nothing for one it does not know.
    {"crosshair_style", Whole{&S::crosshair_style, 0}},
    {"crosshair_color", OptionalColour{&S::crosshair_color, {255, 255, 255}, CROSSHAIR_ALPHA}},
    {"crosshair_mode", Text{&S::crosshair_mode, CROSSHAIR_MODE_BUILT_IN}},
    {"custom_crosshair_path", Text{&S::custom_crosshair_path, ""}},
    // The overlay applies its own limits to these two.
    {"custom_crosshair_size", Whole{&S::custom_crosshair_size, CUSTOM_CROSSHAIR_SIZE_DEFAULT}},
    {"custom_crosshair_opacity", Whole{&S::custom_crosshair_opacity, CUSTOM_CROSSHAIR_OPACITY_MAX}},
    {"theme_name", Text{&S::theme_name, DEFAULT_THEME_NAME}},
    {"size_preset", Text{&S::size_preset, DEFAULT_SIZE_PRESET}},
    // Every restore sets the style sheet's base alpha to 0 by itself.
    {"bg_alpha", Written{[] { return Json(0); }}},
    // The slider limits it; a stored value outside 20..100 is kept until the slider moves.
    {"brand_image_opacity", Whole{&S::brand_image_opacity, BRAND_OPACITY_MAX}},
    {"brand_image_scale", Written{[] { return Json(100); }}},
    // The brand image is not a choice: the document always names the shipped one.
    {"brand_image_path", Written{[] { return Json(resource_path(BRAND_IMAGE_FILE)); }}},
    {"use_solid_background", Truth{&S::use_solid_background, false}},
    {"solid_background_color", Colour{&S::solid_background_color, {0, 0, 0}}},
    {"amount_value", Whole{&S::amount_value, AMOUNT_MIN, AMOUNT_MIN, AMOUNT_MAX}},
    {"rgb_enabled", Flag{&S::rgb_enabled, true}},
    {"lightweight_mode", Flag{&S::lightweight_mode, false}},
    {"locked_position", Flag{&S::locked_position, false}},
    {"always_on_top", Flag{&S::always_on_top, true}},
    // Kept at its stored length; the limit of ten applies to the next search.
    {"recent_searches", TextList{&S::recent_searches}},
    {"notes_visible", Flag{&S::notes_visible, false}},
    {"notes", NoteList{&S::notes}},
    {"timer_minutes", Whole{&S::timer_minutes, TIMER_DEFAULT_MINUTES, 0, TIMER_MINUTES_MAX}},
    {"timer_seconds", Whole{&S::timer_seconds, 0, 0, TIMER_SECONDS_MAX}},
    {"timer_remaining_seconds", DerivedWhole{&S::timer_remaining_seconds, selected_countdown, 0, INT_MAX}},
    {"search_text", OptionalText{&S::search_text, ""}},
    {"stats_overlay", Record{&S::stats_overlay}},
    // Keys added later go here, after every earlier one: a file without them reads as before.
    {"crosshair_screen", Text{&S::crosshair_screen, ""}},
    {"crosshair_screen_index", Whole{&S::crosshair_screen_index, -1, -1, INT_MAX}},
    {"crosshair_offset_x", Whole{&S::crosshair_offset_x, 0, -CROSSHAIR_OFFSET_LIMIT, CROSSHAIR_OFFSET_LIMIT}},
    {"crosshair_offset_y", Whole{&S::crosshair_offset_y, 0, -CROSSHAIR_OFFSET_LIMIT, CROSSHAIR_OFFSET_LIMIT}},
    // Text that names no key the program can register is read as F10 by the Settings tab.
    {"toggle_key", Text{&S::toggle_key, "F10"}},
}};

}  // namespace cw
