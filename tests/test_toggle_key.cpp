#include <gtest/gtest.h>

#include "settings/toggle_key.h"

namespace cw {
namespace {

TEST(ToggleKey, ReadsWhatItWritesAndNothingElse)
{
    const struct {
        const char* text;
        std::optional<ToggleKey> key;
        const char* written;  // the key's own text
    } cases[] = {
        {"F10", ToggleKey{}, "F10"},
        {"F1", ToggleKey{1}, "F1"},
        {"Ctrl+F9", ToggleKey{9, true}, "Ctrl+F9"},
        {"shift+alt+ctrl+f12", ToggleKey{12, true, true, true}, "Ctrl+Alt+Shift+F12"},
        {"ALT+F4", ToggleKey{4, false, true}, "Alt+F4"},
        {"", std::nullopt, nullptr},
        {"F0", std::nullopt, nullptr},
        {"F13", std::nullopt, nullptr},
        {"F01", std::nullopt, nullptr},
        {"F", std::nullopt, nullptr},
        {"A", std::nullopt, nullptr},
        {"Ctrl", std::nullopt, nullptr},
        {"Ctrl+", std::nullopt, nullptr},
        {"Ctrl+Ctrl+F9", std::nullopt, nullptr},
        {"Ctrl + F9", std::nullopt, nullptr},
        {"Win+F9", std::nullopt, nullptr},
        {"F9+Ctrl", std::nullopt, nullptr},
        {"Ctrl+F9+F10", std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const auto key = parse_toggle_key(c.text);
        EXPECT_EQ(key, c.key) << c.text;
        if (key && c.written) {
            EXPECT_EQ(toggle_key_text(*key), c.written) << c.text;
        }
    }
}

TEST(ToggleKey, KeysTheSystemKeepsAreRefusedWithAReason)
{
    const struct {
        ToggleKey key;
        bool windows;
        bool refused;
    } cases[] = {
        {ToggleKey{12}, true, true},
        {ToggleKey{12, true, false, true}, true, true},
        {ToggleKey{12}, false, false},
        {ToggleKey{4, false, true}, false, true},
        {ToggleKey{4, false, true}, true, true},
        {ToggleKey{4, true, true}, true, false},
        {ToggleKey{4}, true, false},
        {DEFAULT_TOGGLE_KEY, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!toggle_key_refusal(c.key, c.windows).empty(), c.refused)
            << toggle_key_text(c.key) << (c.windows ? " on Windows" : "");
}

}  // namespace
}  // namespace cw
