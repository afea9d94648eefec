#pragma once

#include <array>
#include <string_view>

// The window sizes offered by the Settings tab's Size list. No Qt: the settings document's
// reader takes the default from here.

namespace cw {

struct SizePreset {
    const char* name;
    int width;
    int height;
};

// In the order of the Size list.
inline constexpr std::array<SizePreset, 3> SIZE_PRESETS{{
    {"Small", 700, 560},
    {"Medium", 820, 690},
    {"Large", 980, 800},
}};
inline constexpr const char* DEFAULT_SIZE_PRESET = "Medium";

// The preset of that name, or nullptr.
const SizePreset* find_size_preset(std::string_view name);
// The smallest width and height among the presets (not a preset itself).
SizePreset smallest_size_preset();

}  // namespace cw
