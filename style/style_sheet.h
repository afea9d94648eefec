#pragma once

#include <QString>

#include "style/theme_table.h"

namespace cw {

// Background alphas (0..255) of the main window's widget groups. Normal mode keeps them
// close to the base alpha so the painted background shows through; lightweight mode makes
// the widgets nearly opaque over the plain background.
struct WidgetAlphas {
    int card = 0;
    int input = 0;
    int button = 0;
    int combo = 0;
    int tab = 0;
    bool operator==(const WidgetAlphas&) const = default;
};

WidgetAlphas widget_alphas(int bg_alpha, bool lightweight_mode);

// The whole style sheet of the main window, rule by rule, for that theme and those alphas.
QString build_style_sheet(const Theme& theme, int bg_alpha, bool lightweight_mode);

// The search field's suggestion list. It is a window of its own, which the main window's
// sheet does not reach, so it gets the theme's colours and fonts here; being opaque, it
// takes the theme's background at full strength.
QString build_suggestion_popup_style_sheet(const Theme& theme);

}  // namespace cw
