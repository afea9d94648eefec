#pragma once

// The numbers of the window's look that the settings document shares. No Qt: the
// document's reader uses them alone.

namespace cw {

// The brand image's opacity in percent, as the Settings tab's slider offers it.
inline constexpr int BRAND_OPACITY_MIN = 20;
inline constexpr int BRAND_OPACITY_MAX = 100;
// The main window's opacity in lightweight mode, from the switch or a restore until it is
// next shown (its fade-in ends at full opacity).
inline constexpr double LIGHTWEIGHT_WINDOW_OPACITY = 0.985;

}  // namespace cw
