#pragma once

// The numbers the overlays share with the settings document that stores them. No Qt: the
// document's reader uses them alone.

namespace cw {

// The countdown's selection.
inline constexpr int TIMER_MINUTES_MAX = 999;
inline constexpr int TIMER_SECONDS_MAX = 59;
inline constexpr int TIMER_DEFAULT_MINUTES = 15;

// The crosshair: its modes, the alpha its colour always has, and the custom image's size and
// opacity (what the overlay accepts, and where the Crosshair tab's sliders start).
inline constexpr const char* CROSSHAIR_MODE_BUILT_IN = "built_in";
inline constexpr const char* CROSSHAIR_MODE_CUSTOM = "custom";
inline constexpr int CROSSHAIR_ALPHA = 235;
inline constexpr int CUSTOM_CROSSHAIR_SIZE_MIN = 16;
inline constexpr int CUSTOM_CROSSHAIR_SIZE_MAX = 256;
inline constexpr int CUSTOM_CROSSHAIR_SIZE_DEFAULT = 125;
inline constexpr int CUSTOM_CROSSHAIR_OPACITY_MIN = 25;
inline constexpr int CUSTOM_CROSSHAIR_OPACITY_MAX = 255;
// Offsets of the mark from the screen's centre stay within this many pixels either way.
inline constexpr int CROSSHAIR_OFFSET_LIMIT = 2000;

// Where a note opens when no position is given.
inline constexpr int NOTE_DEFAULT_X = 200;
inline constexpr int NOTE_DEFAULT_Y = 200;
// A note window's size.
inline constexpr int NOTE_WIDTH = 220;
inline constexpr int NOTE_HEIGHT = 160;

}  // namespace cw
