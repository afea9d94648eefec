#pragma once

namespace cw {

class App;
struct SettingsValues;

// The values of the settings document that the stats box, the notes and the countdown own.
// Each restore runs inside the main window's restore, so the saves the handlers ask for
// meanwhile are skipped.

// notes_visible, notes
void collect_notes_settings(const App& app, SettingsValues& values);
// timer_minutes, timer_seconds, timer_remaining_seconds
void collect_timer_settings(const App& app, SettingsValues& values);
// stats_overlay
void collect_stats_settings(const App& app, SettingsValues& values);

void restore_stats_settings(App& app, const SettingsValues& values);
void restore_notes_settings(App& app, const SettingsValues& values);
void restore_timer_settings(App& app, const SettingsValues& values);

}  // namespace cw
