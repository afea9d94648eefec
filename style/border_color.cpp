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

}  // namespace cw
