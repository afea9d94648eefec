#include "style/appearance.h"

#include "style/border_color.h"

namespace cw {

const Theme& Appearance::current_theme() const
{
    return theme_or_default(theme_name.toStdString());
}

QColor Appearance::current_border_color() const
{
    return border_color(current_theme(), border_animates(), rgb_hue);
}

}  // namespace cw
