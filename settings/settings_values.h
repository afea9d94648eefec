#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "overlays/overlay_limits.h"
#include "style/theme_table.h"

namespace cw {

// The limits of the search tab's amount box, which the restore applies while reading.
inline constexpr int AMOUNT_MIN = 1;
inline constexpr int AMOUNT_MAX = 1000000;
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

// The settings document as typed values: what the restore applies, and what the window's
// parts collect for a save. How each key is read and written, with its default and limits,
// is the key table (settings/settings_keys.h). Keys that are only written (bg_alpha,
// brand_image_scale, brand_image_path) and keys outside the table have no field.
struct SettingsValues {
    std::optional<std::array<int, 2>> main_window_pos;  // none: the window stays put
    bool filter_direct{};
    bool filter_base{};
    bool filter_raid{};
    bool filter_recycler{};
    bool filter_damage{};
    bool cheapest_allow_hv{};
    bool eco_raid_enabled{};
    bool crosshair_enabled{};
    int crosshair_style{};
    // Red, green and blue of the overlay's colour (its alpha is always CROSSHAIR_ALPHA);
    // none: the overlay keeps its own.
    std::optional<std::array<int, 3>> crosshair_color;
    std::string crosshair_mode;
    std::string custom_crosshair_path;
    int custom_crosshair_size{};
    int custom_crosshair_opacity{};
    std::string theme_name;
    std::string size_preset;
    int brand_image_opacity{};
    bool use_solid_background{};
    std::array<int, 3> solid_background_color{};
    int amount_value{};
    bool rgb_enabled{};
    bool lightweight_mode{};
    bool locked_position{};
    bool always_on_top{};
    std::vector<std::string> recent_searches;
    bool notes_visible{};
    std::vector<NoteValues> notes;
    int timer_minutes{};
    int timer_seconds{};
    int timer_remaining_seconds{};
    std::optional<std::string> search_text;  // none: the search box is left alone
    nlohmann::ordered_json stats_overlay = nlohmann::ordered_json::object();
    // The crosshair's screen by name and place among the screens (place -1: the primary
    // one) and the offset of its mark from that screen's centre.
    std::string crosshair_screen;
    int crosshair_screen_index{};
    int crosshair_offset_x{};
    int crosshair_offset_y{};
    // The global key that hides and shows the window, as toggle_key_text writes it.
    std::string toggle_key;

    // Lenient reading only: what fell back to a default, one line each ("amount_value: ...").
    std::vector<std::string> fallbacks;
};

// Reads a settings document key by key. A document that is not an object reads as an empty
// one, so every key takes its default. Values whose form the restore checks (window
// position, colours, notes list, search text, stats record) are skipped or replaced by
// their rule in either mode.
SettingsValues read_settings_values(const nlohmann::ordered_json& document, SettingsReadMode mode);

// The document of these values: every key of the table, in its order.
nlohmann::ordered_json settings_document(const SettingsValues& values);

}  // namespace cw
