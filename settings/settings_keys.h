#pragma once

#include <array>
#include <climits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "settings/settings_values.h"

namespace cw {

// How one key of the settings document is read into its field of SettingsValues and written
// from it. A missing key takes the fallback; a value of the wrong type takes it too when read
// leniently and is an error when read strictly, unless the rule says otherwise.
namespace setting_rules {

template <typename T>
using Field = T SettingsValues::*;

// true or false.
struct Flag {
    Field<bool> field;
    bool fallback;
};
// Any value, taken by its truth: null, false, zero and empty texts and lists are false.
struct Truth {
    Field<bool> field;
    bool fallback;
};
// A number, cut toward zero and clamped to lowest..highest.
struct Whole {
    Field<int> field;
    int fallback;
    int lowest = INT_MIN;
    int highest = INT_MAX;
};
// A Whole whose fallback is worked out from the keys before it.
struct DerivedWhole {
    Field<int> field;
    int (*fallback)(const SettingsValues&);
    int lowest;
    int highest;
};
// A string.
struct Text {
    Field<std::string> field;
    const char* fallback;
};
// A string; anything else is left alone (none).
struct OptionalText {
    Field<std::optional<std::string>> field;
    const char* fallback;
};
// Exactly two numbers, each clamped to ±POSITION_LIMIT; anything else: none.
struct Position {
    Field<std::optional<std::array<int, 2>>> field;
};
// Red, green and blue: the first three of an array of at least three numbers, clamped to
// 0..255. Anything else is none here (written as null); written, a colour is followed by
// `alpha`.
struct OptionalColour {
    Field<std::optional<std::array<int, 3>>> field;
    std::array<int, 3> fallback;
    int alpha;
};
// Like OptionalColour, but anything else takes the fallback; written without an alpha.
struct Colour {
    Field<std::array<int, 3>> field;
    std::array<int, 3> fallback;
};
// An array of strings; an entry that is no string is dropped.
struct TextList {
    Field<std::vector<std::string>> field;
};
// An array of note records ("id", "text", "x", "y"); anything but an array is no notes, an
// element that is no object is dropped, and a field of the wrong type takes its default.
struct NoteList {
    Field<std::vector<NoteValues>> field;
};
// Any value, kept as it is for its owner to read; missing: an empty object.
struct Record {
    Field<nlohmann::ordered_json> field;
};
// Always written as this value and never read.
struct Written {
    nlohmann::ordered_json (*value)();
};

}  // namespace setting_rules

using SettingRule = std::variant<setting_rules::Flag, setting_rules::Truth, setting_rules::Whole,
                                 setting_rules::DerivedWhole, setting_rules::Text, setting_rules::OptionalText,
                                 setting_rules::Position, setting_rules::OptionalColour, setting_rules::Colour,
                                 setting_rules::TextList, setting_rules::NoteList, setting_rules::Record,
                                 setting_rules::Written>;

struct SettingKey {
    const char* name;
    SettingRule rule;
};

// Every key of the settings document, in the order it is written.
extern const std::array<SettingKey, 41> SETTINGS_KEYS;

}  // namespace cw
