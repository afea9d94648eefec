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

// `backdrop` is the least alpha any group keeps (see legibility_backdrop).
WidgetAlphas widget_alphas(int bg_alpha, bool lightweight_mode, int backdrop = 0);

// The least alpha of the widgets' backgrounds over a brand image painted at that opacity
// (percent): none at full opacity, rising as the window turns see-through, so text and
// controls stay legible over a bright game at 20 %. In steps of 10 %, so that dragging the
// slider rebuilds the sheet only a few times.
int legibility_backdrop(int brand_image_opacity);

// The dynamic property the countdown's labels carry, true while the finished countdown
// blinks; the style sheet draws them in the accent colour then.
inline constexpr const char* TIMER_FLASH_PROPERTY = "flash";

// The whole style sheet of the main window, rule by rule, for that theme and those alphas.
QString build_style_sheet(const Theme& theme, int bg_alpha, bool lightweight_mode, int backdrop = 0);

// The search field's suggestion list. It is a window of its own, which the main window's
// sheet does not reach, so it gets the theme's colours and fonts here; being opaque, it
// takes the theme's background at full strength.
QString build_suggestion_popup_style_sheet(const Theme& theme);

}  // namespace cw
