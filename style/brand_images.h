#pragma once

#include <array>

namespace cw {

// The shipped brand image, which a restore always points the window at again.
inline constexpr const char* BRAND_IMAGE_FILE = "background.png";

// Image files looked for in the resource folder, first loadable one used.
inline constexpr std::array<const char*, 2> BACKGROUND_IMAGE_CANDIDATES{
    "assets/background.png", BRAND_IMAGE_FILE};
inline constexpr std::array<const char*, 2> ICON_IMAGE_CANDIDATES{
    "assets/wizard_small.png", "wizard_small.png"};
// Stands in for the header icon when none of them loads.
inline constexpr char16_t HEADER_ICON_GLYPH = u'\u2316';

}  // namespace cw
