#pragma once

#include <QColor>
#include <QString>

#include "style/appearance_limits.h"
#include "style/theme_table.h"

namespace cw {

// The main window's look as the user chose it, and the hue the RGB border is at. The window
// owns it and paints it; the Settings tab changes it; the tabs and overlays that wear the
// theme read it.
struct Appearance {
    QString theme_name = QString::fromUtf8(DEFAULT_THEME_NAME);  // may name no theme; see current_theme
    int bg_alpha = 165;  // base alpha of the style sheet's widget backgrounds
    bool rgb_enabled = true;
    bool lightweight_mode = false;
    int rgb_hue = 0;  // degrees, even, 0..358
    int brand_image_opacity = BRAND_OPACITY_MAX;  // percent
    bool use_solid_background = false;
    QColor solid_background_color = QColor(0, 0, 0);

    // The theme of theme_name, or the default theme for a name the table lacks.
    const Theme& current_theme() const;
    // Lightweight mode holds the animation back even with the RGB switch on.
    bool border_animates() const { return rgb_enabled && !lightweight_mode; }
    // The hue while the border animates, the theme's static border otherwise.
    QColor current_border_color() const;
};

}  // namespace cw
