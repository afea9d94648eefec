#include "settings/settings_values.h"

#include <limits>

#include "settings/json_values.h"
#include "settings/settings_keys.h"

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

NoteValues read_note(Reader& reader, const Json& record, const std::string& place);

using namespace setting_rules;

// Reading one key by its rule. The value is missing when `found` is null.
void read(Reader& reader, const char* key, const Flag& rule, SettingsValues& values)
{
    values.*rule.field = reader.flag(key, rule.fallback);
}

void read(Reader& reader, const char* key, const Truth& rule, SettingsValues& values)
{
    const Json* value = reader.find(key);
    values.*rule.field = value ? truth_value(*value) : rule.fallback;
}

void read(Reader& reader, const char* key, const Whole& rule, SettingsValues& values)
{
    values.*rule.field = reader.whole(key, rule.fallback, rule.lowest, rule.highest);
}

void read(Reader& reader, const char* key, const DerivedWhole& rule, SettingsValues& values)
{
    values.*rule.field = reader.whole(key, rule.fallback(values), rule.lowest, rule.highest);
}

void read(Reader& reader, const char* key, const Text& rule, SettingsValues& values)
{
    values.*rule.field = reader.text(key, rule.fallback);
}

void read(Reader& reader, const char* key, const OptionalText& rule, SettingsValues& values)
{
    const Json* value = reader.find(key);
    if (!value)
        values.*rule.field = std::string(rule.fallback);
    else
        values.*rule.field = value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

void read(Reader& reader, const char* key, const Position& rule, SettingsValues& values)
{
    const Json* value = reader.find(key);
    if (!value || !value->is_array() || value->size() != 2)
        values.*rule.field = std::nullopt;
    else
        values.*rule.field = leading_numbers<2>(value, -POSITION_LIMIT, POSITION_LIMIT);
}

void read(Reader& reader, const char* key, const OptionalColour& rule, SettingsValues& values)
{
    const Json* value = reader.find(key);
    values.*rule.field = value ? leading_numbers<3>(value, 0, 255) : std::optional(rule.fallback);
}

void read(Reader& reader, const char* key, const Colour& rule, SettingsValues& values)
{
    values.*rule.field = leading_numbers<3>(reader.find(key), 0, 255).value_or(rule.fallback);
}

void read(Reader& reader, const char* key, const TextList& rule, SettingsValues& values)
{
    std::vector<std::string>& entries = values.*rule.field;
    entries.clear();
    const Json* value = reader.find(key);
    if (!value)
        return;
    if (!value->is_array()) {
        reader.wrong_type(key, "an array of strings", *value);
        return;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& entry = (*value)[i];
        if (entry.is_string())
            entries.push_back(entry.get<std::string>());
        else
            reader.wrong_type(key + ("[" + std::to_string(i) + "]"), "a string", entry);
    }
}

void read(Reader& reader, const char* key, const NoteList& rule, SettingsValues& values)
{
    std::vector<NoteValues>& notes = values.*rule.field;
    notes.clear();
    const Json* value = reader.find(key);
    if (!value || !value->is_array())
        return;
    for (std::size_t i = 0; i < value->size(); ++i) {
        const Json& record = (*value)[i];
        const std::string place = key + ("[" + std::to_string(i) + "]");
        if (record.is_object())
            notes.push_back(read_note(reader, record, place));
        else
            reader.wrong_type(place, "an object", record);
    }
}

void read(Reader& reader, const char* key, const Record& rule, SettingsValues& values)
{
    const Json* value = reader.find(key);
    values.*rule.field = value ? *value : Json::object();
}

void read(Reader&, const char*, const Written&, SettingsValues&) {}

// Writing one key's value by its rule.
Json written(const Flag& rule, const SettingsValues& values) { return values.*rule.field; }
Json written(const Truth& rule, const SettingsValues& values) { return values.*rule.field; }
Json written(const Whole& rule, const SettingsValues& values) { return values.*rule.field; }
Json written(const DerivedWhole& rule, const SettingsValues& values) { return values.*rule.field; }
Json written(const Text& rule, const SettingsValues& values) { return values.*rule.field; }

Json written(const OptionalText& rule, const SettingsValues& values)
{
    const std::optional<std::string>& text = values.*rule.field;
    return text ? Json(*text) : Json(nullptr);
}

Json written(const Position& rule, const SettingsValues& values)
{
    const std::optional<std::array<int, 2>>& position = values.*rule.field;
    return position ? Json{(*position)[0], (*position)[1]} : Json(nullptr);
}

Json written(const OptionalColour& rule, const SettingsValues& values)
{
    const std::optional<std::array<int, 3>>& colour = values.*rule.field;
    if (!colour)
        return nullptr;
    return {(*colour)[0], (*colour)[1], (*colour)[2], rule.alpha};
}

Json written(const Colour& rule, const SettingsValues& values)
{
    const std::array<int, 3>& colour = values.*rule.field;
    return {colour[0], colour[1], colour[2]};
}

Json written(const TextList& rule, const SettingsValues& values)
{
    Json array = Json::array();
    for (const std::string& entry : values.*rule.field)
        array.push_back(entry);
    return array;
}

Json written(const NoteList& rule, const SettingsValues& values)
{
    Json array = Json::array();
    for (const NoteValues& note : values.*rule.field) {
        Json record = Json::object();
        record["id"] = note.id ? Json(*note.id) : Json(nullptr);
        record["text"] = note.text;
        record["x"] = note.x;
        record["y"] = note.y;
        array.push_back(std::move(record));
    }
    return array;
}

Json written(const Record& rule, const SettingsValues& values) { return values.*rule.field; }
Json written(const Written& rule, const SettingsValues&) { return rule.value(); }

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

}  // namespace

SettingsValues read_settings_values(const Json& document, SettingsReadMode mode)
{
    SettingsValues values;
    Reader reader(document, mode, values.fallbacks);
    for (const SettingKey& key : SETTINGS_KEYS)
        std::visit([&](const auto& rule) { read(reader, key.name, rule, values); }, key.rule);
    return values;
}

Json settings_document(const SettingsValues& values)
{
    Json document = Json::object();
    for (const SettingKey& key : SETTINGS_KEYS)
        document[key.name] = std::visit([&](const auto& rule) { return written(rule, values); }, key.rule);
    return document;
}

}  // namespace cw
