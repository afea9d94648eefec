#include "settings/settings_values.h"

#include <limits>

#include "settings/json_values.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

constexpr int int_min = std::numeric_limits<int>::min();
constexpr int int_max = std::numeric_limits<int>::max();

// Reads the keys of one document, applying the mode to values of the wrong type.
class Reader {
public:
    Reader(const Json& document, SettingsReadMode mode, std::vector<std::string>& fallbacks)
        : document_(document), mode_(mode), fallbacks_(fallbacks)
    {
    }

    // The value under the key, or nullptr when the key is missing.
    const Json* find(const char* key) const
    {
        if (!document_.is_object())
            return nullptr;
        const auto found = document_.find(key);
        return found == document_.end() ? nullptr : &*found;
    }

    // Strictly: an error naming the place; leniently: remembered, and the caller falls back.
    void wrong_type(const std::string& place, const char* expected, const Json& value)
    {
        const std::string text = '"' + place + "\" must be " + expected + ", not " + json_type_text(value) + '.';
        if (mode_ == SettingsReadMode::strict)
            throw SettingsValueError(text);
        fallbacks_.push_back(text);
    }

    bool flag(const char* key, bool fallback)
    {
        const Json* value = find(key);
        if (!value)
            return fallback;
        if (value->is_boolean())
            return value->get<bool>();
        wrong_type(key, "true or false", *value);
        return fallback;
    }

    int whole(const char* key, int fallback, int lowest = int_min, int highest = int_max)
    {
        const Json* value = find(key);
        if (!value)
            return fallback;
        if (const auto number = whole_number_in(*value, lowest, highest))
            return *number;
        wrong_type(key, "a number", *value);
        return fallback;
    }

    std::string text(const char* key, const std::string& fallback)
    {
        const Json* value = find(key);
        if (!value)
            return fallback;
        if (value->is_string())
            return value->get<std::string>();
        wrong_type(key, "a string", *value);
        return fallback;
    }

private:
    const Json& document_;
    SettingsReadMode mode_;
    std::vector<std::string>& fallbacks_;
};

// The first `count` elements of an array as whole numbers clamped to lowest..highest;
// none when the value is not an array that long or an element is not a number.
template <std::size_t count>
std::optional<std::array<int, count>> leading_numbers(const Json* value, int lowest, int highest)
{
    if (!value || !value->is_array() || value->size() < count)
        return std::nullopt;
    std::array<int, count> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        const auto number = whole_number_in((*value)[i], lowest, highest);
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    return numbers;
}

std::optional<std::array<int, 2>> read_window_position(const Reader& reader)
{
    const Json* value = reader.find("main_window_pos");
    if (!value || !value->is_array() || value->size() != 2)
        return std::nullopt;
    return leading_numbers<2>(value, -POSITION_LIMIT, POSITION_LIMIT);
}

std::vector<std::string> read_recent_searches(Reader& reader)
{
    std::vector<std::string> searches;
    const Json* value = reader.find("recent_searches");
    if (!value)
        return searches;
    if (!value->is_array()) {
        reader.wrong_type("recent_searches", "an array of strings", *value);
        return searches;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& entry = (*value)[i];
        if (entry.is_string())
            searches.push_back(entry.get<std::string>());
        else
            reader.wrong_type("recent_searches[" + std::to_string(i) + "]", "a string", entry);
    }
    return searches;
}

// One note record; a field of the wrong type takes the field's default.
NoteValues read_note(Reader& reader, const Json& record, const std::string& place)
{
    NoteValues note;
    if (const auto id = record.find("id"); id != record.end() && !id->is_null()) {
        if (id->is_string())
            note.id = id->get<std::string>();
        else
            reader.wrong_type(place + ".id", "a string", *id);
    }
    if (const auto text = record.find("text"); text != record.end()) {
        if (text->is_string())
            note.text = text->get<std::string>();
        else
            reader.wrong_type(place + ".text", "a string", *text);
    }
    const auto coordinate = [&](const char* name, int fallback) {
        const auto value = record.find(name);
        if (value == record.end())
            return fallback;
        if (const auto number = whole_number_in(*value, -POSITION_LIMIT, POSITION_LIMIT))
            return *number;
        reader.wrong_type(place + '.' + name, "a number", *value);
        return fallback;
    };
    note.x = coordinate("x", NOTE_DEFAULT_X);
    note.y = coordinate("y", NOTE_DEFAULT_Y);
    return note;
}

std::vector<NoteValues> read_notes(Reader& reader)
{
    std::vector<NoteValues> notes;
    const Json* value = reader.find("notes");
    if (!value || !value->is_array())
        return notes;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& record = (*value)[i];
        const std::string place = "notes[" + std::to_string(i) + "]";
        if (record.is_object())
            notes.push_back(read_note(reader, record, place));
        else
            reader.wrong_type(place, "an object", record);
    }
    return notes;
}

}  // namespace

SettingsValues read_settings_values(const Json& document, SettingsReadMode mode)
{
    SettingsValues values;
    Reader reader(document, mode, values.fallbacks);

    values.main_window_pos = read_window_position(reader);
    values.filter_direct = reader.flag("filter_direct", values.filter_direct);
    values.filter_base = reader.flag("filter_base", values.filter_base);
    values.filter_raid = reader.flag("filter_raid", values.filter_raid);
    values.filter_recycler = reader.flag("filter_recycler", values.filter_recycler);
    values.filter_damage = reader.flag("filter_damage", values.filter_damage);
    values.cheapest_allow_hv = reader.flag("cheapest_allow_hv", values.cheapest_allow_hv);
    values.eco_raid_enabled = reader.flag("eco_raid_enabled", values.eco_raid_enabled);

    values.crosshair_enabled = reader.flag("crosshair_enabled", values.crosshair_enabled);
    // Any style number is kept: the overlay draws nothing for one it does not know.
    values.crosshair_style = reader.whole("crosshair_style", values.crosshair_style);
    if (const Json* color = reader.find("crosshair_color"))
        values.crosshair_color = leading_numbers<3>(color, 0, 255);
    values.crosshair_mode = reader.text("crosshair_mode", values.crosshair_mode);
    values.custom_crosshair_path = reader.text("custom_crosshair_path", values.custom_crosshair_path);
    values.custom_crosshair_size = reader.whole("custom_crosshair_size", values.custom_crosshair_size);
    values.custom_crosshair_opacity = reader.whole("custom_crosshair_opacity", values.custom_crosshair_opacity);

    values.theme_name = reader.text("theme_name", values.theme_name);
    values.size_preset = reader.text("size_preset", values.size_preset);
    values.brand_image_opacity = reader.whole("brand_image_opacity", values.brand_image_opacity);
    if (const Json* solid = reader.find("use_solid_background"))
        values.use_solid_background = truth_value(*solid);
    if (const Json* color = reader.find("solid_background_color"))
        values.solid_background_color = leading_numbers<3>(color, 0, 255).value_or(std::array<int, 3>{0, 0, 0});
    values.amount_value = reader.whole("amount_value", values.amount_value, AMOUNT_MIN, AMOUNT_MAX);
    values.rgb_enabled = reader.flag("rgb_enabled", values.rgb_enabled);
    values.lightweight_mode = reader.flag("lightweight_mode", values.lightweight_mode);
    values.locked_position = reader.flag("locked_position", values.locked_position);
    values.always_on_top = reader.flag("always_on_top", values.always_on_top);

    values.recent_searches = read_recent_searches(reader);
    values.notes_visible = reader.flag("notes_visible", values.notes_visible);
    values.notes = read_notes(reader);

    values.timer_minutes = reader.whole("timer_minutes", values.timer_minutes, 0, TIMER_MINUTES_MAX);
    values.timer_seconds = reader.whole("timer_seconds", values.timer_seconds, 0, TIMER_SECONDS_MAX);
    values.timer_remaining_seconds =
        reader.whole("timer_remaining_seconds", values.timer_minutes * 60 + values.timer_seconds, 0);

    if (const Json* search = reader.find("search_text"))
        values.search_text = search->is_string() ? std::optional(search->get<std::string>()) : std::nullopt;
    if (const Json* stats = reader.find("stats_overlay"))
        values.stats_overlay = *stats;
    return values;
}

}  // namespace cw
