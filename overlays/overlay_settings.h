#pragma once

#include <nlohmann/json.hpp>

namespace cw {

class App;
struct SettingsValues;

// The keys of the settings document that the stats box, the notes and the countdown own.
// Each collect appends its keys to `document` in table order; each restore runs inside the
// main window's restore, so the saves the handlers ask for meanwhile are skipped.

// notes_visible, notes
void collect_notes_settings(const App& app, nlohmann::ordered_json& document);
// timer_minutes, timer_seconds, timer_remaining_seconds
void collect_timer_settings(const App& app, nlohmann::ordered_json& document);
// stats_overlay
void collect_stats_settings(const App& app, nlohmann::ordered_json& document);

void restore_stats_settings(App& app, const SettingsValues& values);
void restore_notes_settings(App& app, const SettingsValues& values);
void restore_timer_settings(App& app, const SettingsValues& values);

}  // namespace cw
