#pragma once

#include <nlohmann/json.hpp>

namespace cw {

class CrosshairOverlay;
class CrosshairTab;
struct SettingsValues;

// The crosshair's keys of the settings document, from crosshair_enabled to
// custom_crosshair_opacity: appended to `document` in table order.
void collect_crosshair_settings(const CrosshairOverlay& overlay, nlohmann::ordered_json& document);

// Applies those keys to the overlay and the Crosshair tab. Runs inside the restore, so the
// saves that the tab's handlers ask for meanwhile are skipped.
void restore_crosshair_settings(CrosshairTab& tab, const SettingsValues& values);

}  // namespace cw
