#pragma once

#include <QString>

namespace cw {

// The crosshair button's label for the overlay's state: "Crosshair: ON" or "Crosshair: OFF".
// The tab's toggle and the settings restore both label the button with it.
QString crosshair_button_text(bool enabled);

// Indexes of the Crosshair tab's mode combo box.
inline constexpr int built_in_mode_index = 0;
inline constexpr int custom_mode_index = 1;

}  // namespace cw
