#pragma once

#include <QColor>
#include <QString>

#include "style/theme_table.h"

namespace cw {

// One step of the RGB border every this many milliseconds; a full turn of 180 steps.
inline constexpr int RGB_STEP_INTERVAL_MS = 35;
inline constexpr int RGB_HUE_STEP = 2;

// The animated border colour: hue in degrees (taken modulo 360), saturation 220 and value
// 255 on a 0..255 scale, so the strongest channel is 255 and the weakest 35.
QColor rgb_border_color(int hue);
// The border of the main window, a note or the stats box: the hue while the border
// animates, the theme's static border otherwise.
QColor border_color(const Theme& theme, bool animated, int hue);

// Labels of the Settings tab's switches.
QString rgb_border_label(bool rgb_enabled);
QString lightweight_mode_label(bool lightweight_mode);

}  // namespace cw
