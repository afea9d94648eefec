#pragma once

#include <array>

#include <QSize>
#include <QString>

namespace cw {

struct SizePreset {
    const char* name;
    int width;
    int height;
};

// The window sizes offered by the Settings tab's Size list, in its order.
inline constexpr std::array<SizePreset, 3> SIZE_PRESETS{{
    {"Small", 700, 560},
    {"Medium", 820, 690},
    {"Large", 980, 800},
}};

// The preset of that name, or nullptr.
const SizePreset* find_size_preset(const QString& name);
// The smallest width and height among the presets.
QSize smallest_size_preset();

}  // namespace cw
