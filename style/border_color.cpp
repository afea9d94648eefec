#include "style/border_color.h"

#include <QString>

namespace cw {

QColor rgb_border_color(int hue)
{
    const int degrees = ((hue % 360) + 360) % 360;
    return QColor::fromHsv(degrees, 220, 255).toRgb();
}

QColor border_color(const Theme& theme, bool animated, int hue)
{
    if (animated)
        return rgb_border_color(hue);
    return QColor(QString::fromStdString(theme.static_border));
}

QRegion border_ring(const QRect& rect, int corner_radius)
{
    // The outline reaches 4 pixels in along the sides; a corner arc bends further inward,
    // up to the square that holds it.
    constexpr int side_band = 5;
    const int corner = corner_radius + side_band;
    const QRegion inside = QRegion(rect.adjusted(side_band, corner, -side_band, -corner))
                               .united(QRegion(rect.adjusted(corner, side_band, -corner, -side_band)));
    return QRegion(rect).subtracted(inside);
}

}  // namespace cw
