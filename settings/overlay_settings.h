#pragma once

namespace cw {

class NotesTab;
struct SettingsValues;
class TimerTab;

// The values of the settings document that the notes and the countdown own. Each restore
// runs inside the settings document's restore, so the saves the tabs ask for meanwhile are
// skipped.

// notes_visible, notes
void collect_notes_settings(const NotesTab& notes, SettingsValues& values);
void restore_notes_settings(NotesTab& notes, const SettingsValues& values);

// timer_minutes, timer_seconds, timer_remaining_seconds
void collect_timer_settings(const TimerTab& timer, SettingsValues& values);
void restore_timer_settings(TimerTab& timer, const SettingsValues& values);

}  // namespace cw
