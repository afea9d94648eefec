#pragma once

#include <QColor>
#include <QString>

namespace cw {

struct ToggleKey;

// Texts and looks of the window's placement and background controls, kept in one place so
// whoever builds or restores a control shows the same words.
QString pin_button_text(bool locked);
// "Hide / Unhide (F10)": the header's hide button names the toggle key.
QString hide_button_text(const ToggleKey& key);
QString solid_background_button_text(bool solid);
inline constexpr const char* SOLID_COLOR_DIALOG_TITLE = "Pick Solid Background Color";

// The colour button's own style sheet: it wears the solid colour, with black text on a light
// colour (HSL lightness above 140 of 255) and white text otherwise.
QString solid_color_button_style(const QColor& colour);

}  // namespace cw
