#pragma once

#include <QColor>

#include "style/theme_table.h"

namespace cw {

// The animated border colour for a hue in degrees: full value, saturation 220 of 255.
QColor rgb_border_color(int hue);

// The border colour of a window themed with these values: the hue's colour while the
// border animates, the theme's static border otherwise.
QColor border_color(const Theme& theme, bool animated, int hue);

}  // namespace cw
