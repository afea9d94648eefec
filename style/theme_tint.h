#pragma once

#include <string>

#include <QColor>

namespace cw {

// The wash a theme lays over the brand image, so that the five themes tell apart at a glance:
// its own colour from the top, fading into a shade at the bottom. Both colours carry the alpha
// they are painted with at full image opacity.
struct ThemeTint {
    QColor top;
    QColor bottom;
    bool operator==(const ThemeTint&) const = default;
};

// The tint of that theme, or of the default theme for a name the table lacks.
ThemeTint theme_tint(const std::string& theme_name);

}  // namespace cw
