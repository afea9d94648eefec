#pragma once

#include <QColor>
#include <QRect>
#include <QRegion>

#include "style/theme_table.h"

namespace cw {

// The animated border colour for a hue in degrees: full value, saturation 220 of 255.
QColor rgb_border_color(int hue);

// The border colour of a window themed with these values: the hue's colour while the
// border animates, the theme's static border otherwise.
QColor border_color(const Theme& theme, bool animated, int hue);

// The part of a window that its border occupies: a 2-pixel outline inset by 2 pixels
// with rounded corners of the given radius, antialiasing included. Repainting this alone
// is enough when only the border colour changed.
QRegion border_ring(const QRect& rect, int corner_radius);

}  // namespace cw
