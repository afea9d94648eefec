#include "style/theme_tint.h"

#include <array>
#include <utility>

#include "style/theme_table.h"

namespace cw {
namespace {

// Neon and Pro Dark share violet accents: Neon glows violet throughout, Pro Dark fades into
// near-black. Clean is a clear blue into its sky blue, Stealth a cool slate that mutes the
// image's embers, Tactical Green a green into a dark olive.
const std::array<std::pair<const char*, ThemeTint>, 5> TINTS{{
    {"Neon", {QColor(124, 58, 237, 120), QColor(139, 92, 246, 80)}},
    {"Clean", {QColor(37, 99, 235, 110), QColor(56, 189, 248, 60)}},
    {"Stealth", {QColor(71, 85, 105, 130), QColor(10, 12, 16, 160)}},
    {"Pro Dark", {QColor(147, 51, 234, 90), QColor(11, 15, 26, 190)}},
    {"Tactical Green", {QColor(34, 197, 94, 85), QColor(7, 20, 10, 120)}},
}};

}  // namespace

ThemeTint theme_tint(const std::string& theme_name)
{
    for (const auto& [name, tint] : TINTS)
        if (theme_name == name)
            return tint;
    return theme_tint(DEFAULT_THEME_NAME);
}

}  // namespace cw
