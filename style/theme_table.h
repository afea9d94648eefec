#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace cw {

// One colour theme: hex colours ("#rrggbb", lower case) and a background triple. Plain data,
// so the calculator's cards can read it without any window code.
struct Theme {
    std::string accent;
    std::string accent2;
    std::string success;
    std::string warning;
    std::string danger;
    std::string text;
    std::string muted;
    std::string static_border;
    std::array<int, 3> bg;
    bool operator==(const Theme&) const = default;
};

inline constexpr const char* DEFAULT_THEME_NAME = "Tactical Green";

// Theme name to theme, in the order of the Settings tab's theme list.
const std::vector<std::pair<std::string, Theme>>& THEMES();
// The theme of that name, or nullptr.
const Theme* find_theme(const std::string& name);
// The theme of that name, or the default theme for a name the table lacks.
const Theme& theme_or_default(const std::string& name);

}  // namespace cw
