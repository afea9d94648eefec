#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The key that hides and shows the main window from anywhere: one of F1 to F12, with any of
// Ctrl, Alt and Shift held.
struct ToggleKey {
    int function_key = 10;  // 1..12
    bool ctrl = false;
    bool alt = false;
    bool shift = false;

    friend bool operator==(const ToggleKey&, const ToggleKey&) = default;
};

inline constexpr ToggleKey DEFAULT_TOGGLE_KEY{};

// "F10", "Ctrl+F9", "Ctrl+Alt+Shift+F1": the modifiers always in that order. The settings
// file, the header button and the messages all write a key so.
std::string toggle_key_text(const ToggleKey& key);

// Reads a key written as above; the names in any order and any case, each at most once,
// around "+" with no spaces. Anything else is no key.
std::optional<ToggleKey> parse_toggle_key(std::string_view text);

// Why the system keeps the key for itself, as the message shown to the player; empty when
// the key may be chosen. F12 in any combination is reserved for debuggers on Windows, and
// Alt+F4 closes the focused window everywhere.
std::string toggle_key_refusal(const ToggleKey& key, bool windows);

}  // namespace cw
