#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "overlays/countdown_limits.h"
#include "style/theme_table.h"

namespace cw {

// The keys of the settings document, in the order they are written.
inline constexpr std::array<const char*, 36> SETTINGS_KEYS{
    "main_window_pos",       "filter_direct",          "filter_base",
    "filter_raid",           "filter_recycler",        "filter_damage",
    "cheapest_allow_hv",     "eco_raid_enabled",       "crosshair_enabled",
    "crosshair_style",       "crosshair_color",        "crosshair_mode",
    "custom_crosshair_path", "custom_crosshair_size",  "custom_crosshair_opacity",
    "theme_name",            "size_preset",            "bg_alpha",
    "brand_image_opacity",   "brand_image_scale",      "brand_image_path",
    "use_solid_background",  "solid_background_color", "amount_value",
    "rgb_enabled",           "lightweight_mode",       "locked_position",
    "always_on_top",         "recent_searches",        "notes_visible",
    "notes",                 "timer_minutes",          "timer_seconds",
    "timer_remaining_seconds", "search_text",          "stats_overlay",
};

// Limits the restore applies while reading.
inline constexpr int AMOUNT_MIN = 1;
inline constexpr int AMOUNT_MAX = 1000000;
inline constexpr int NOTE_DEFAULT_X = 200;
inline constexpr int NOTE_DEFAULT_Y = 200;
// Window positions stay within the coordinates Qt allows for a widget, so that a stored
// position plus a window's size can never overflow.
inline constexpr int POSITION_LIMIT = 16777215;

// A value of the wrong JSON type met while reading a document strictly. The message names
// the key and says what was expected and what was found.
class SettingsValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class SettingsReadMode {
    lenient,  // start-up: a value of the wrong type takes its key's default
    strict,   // import: a value of the wrong type is a SettingsValueError
};

struct NoteValues {
    std::optional<std::string> id;  // none: the restore makes a new one
    std::string text;
    int x = NOTE_DEFAULT_X;
    int y = NOTE_DEFAULT_Y;
};

// Everything the restore applies, read from a document with each key's default, type and
// limits. Keys the restore never reads (bg_alpha, brand_image_scale, brand_image_path) and
// keys outside the table have no field.
struct SettingsValues {
    std::optional<std::array<int, 2>> main_window_pos;  // none: the window stays put
    bool filter_direct = true;
    bool filter_base = true;
    bool filter_raid = true;
    bool filter_recycler = true;
    bool filter_damage = true;
    bool cheapest_allow_hv = false;
    bool eco_raid_enabled = false;
    bool crosshair_enabled = false;
    int crosshair_style = 0;
    // The colour given to the overlay (alpha always 235); none: the overlay keeps its own.
    std::optional<std::array<int, 3>> crosshair_color = std::array<int, 3>{255, 255, 255};
    std::string crosshair_mode = "built_in";
    std::string custom_crosshair_path;
    int custom_crosshair_size = 125;
    int custom_crosshair_opacity = 255;
    std::string theme_name = DEFAULT_THEME_NAME;
    std::string size_preset = "Medium";
    int brand_image_opacity = 100;
    bool use_solid_background = false;
    std::array<int, 3> solid_background_color{0, 0, 0};
    int amount_value = 1;
    bool rgb_enabled = true;
    bool lightweight_mode = false;
    bool locked_position = false;
    bool always_on_top = true;
    std::vector<std::string> recent_searches;
    bool notes_visible = false;
    std::vector<NoteValues> notes;
    int timer_minutes = TIMER_DEFAULT_MINUTES;
    int timer_seconds = 0;
    int timer_remaining_seconds = TIMER_DEFAULT_MINUTES * 60;
    std::optional<std::string> search_text = std::string();  // none: the search box is left alone
    nlohmann::ordered_json stats_overlay = nlohmann::ordered_json::object();

    // Lenient reading only: what fell back to a default, one line each ("amount_value: ...").
    std::vector<std::string> fallbacks;
};

// Reads a settings document. A document that is not an object reads as an empty one.
// Values whose form the restore checks (window position, colours, notes list, search
// text, stats record) are skipped or replaced by their rule in either mode.
SettingsValues read_settings_values(const nlohmann::ordered_json& document, SettingsReadMode mode);

}  // namespace cw
