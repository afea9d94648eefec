#pragma once

namespace cw {

class CrosshairOverlay;
class CrosshairTab;
struct SettingsValues;

// The crosshair's values of the settings document: crosshair_enabled to
// custom_crosshair_opacity, and crosshair_screen to crosshair_offset_y.
void collect_crosshair_settings(const CrosshairOverlay& overlay, SettingsValues& values);

// Applies those keys to the overlay and the Crosshair tab. Runs inside the restore, so the
// saves that the tab's handlers ask for meanwhile are skipped.
void restore_crosshair_settings(CrosshairTab& tab, const SettingsValues& values);

}  // namespace cw
