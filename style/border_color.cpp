#include "style/border_color.h"

#include <cmath>

namespace cw {
namespace {

constexpr double border_saturation = 220.0 / 255.0;
constexpr double border_value = 1.0;

int channel(double fraction)
{
    return static_cast<int>(std::lround(fraction * 255.0));
}

}  // namespace

QColor rgb_border_color(int hue)
{
    const int degrees = ((hue % 360) + 360) % 360;
    const double sector = degrees / 60.0;
    const double chroma = border_value * border_saturation;
    const double second = chroma * (1.0 - std::fabs(std::fmod(sector, 2.0) - 1.0));
    const double base = border_value - chroma;

    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0: r = chroma, g = second; break;
    case 1: r = second, g = chroma; break;
    case 2: g = chroma, b = second; break;
    case 3: g = second, b = chroma; break;
    case 4: r = second, b = chroma; break;
    default: r = chroma, b = second; break;
    }
    return QColor(channel(r + base), channel(g + base), channel(b + base));
}

QColor border_color(const Theme& theme, bool animated, int hue)
{
    return animated ? rgb_border_color(hue) : QColor(QString::fromStdString(theme.static_border));
}

QString rgb_border_label(bool rgb_enabled)
{
    return rgb_enabled ? QStringLiteral("RGB Border: ON") : QStringLiteral("RGB Border: OFF");
}

QString lightweight_mode_label(bool lightweight_mode)
{
    return lightweight_mode ? QStringLiteral("Lightweight Mode: ON") : QStringLiteral("Lightweight Mode: OFF");
}

}  // namespace cw
