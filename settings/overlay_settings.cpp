#include "settings/overlay_settings.h"

#include <QSpinBox>

#include <optional>
#include <string>

#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "overlays/timer_tab.h"
#include "settings/settings_values.h"

namespace cw {

void collect_notes_settings(const NotesTab& notes, SettingsValues& values)
{
    values.notes.clear();
    values.notes_visible = false;
    for (const auto& [id, note] : notes.notes()) {
        const nlohmann::ordered_json record = note->get_data();
        values.notes.push_back({record["id"].get<std::string>(), record["text"].get<std::string>(),
                                record["x"].get<int>(), record["y"].get<int>()});
        values.notes_visible = values.notes_visible || note->isVisible();
    }
}

void restore_notes_settings(NotesTab& notes, const SettingsValues& values)
{
    for (const NoteValues& note : values.notes) {
        const auto id = note.id ? std::optional(QString::fromStdString(*note.id)) : std::nullopt;
        notes.create_note(id, QString::fromStdString(note.text), note.x, note.y);
    }
    notes.set_notes_visible(values.notes_visible);
}

void collect_timer_settings(const TimerTab& timer, SettingsValues& values)
{
    values.timer_minutes = timer.timer_minutes_input->value();
    values.timer_seconds = timer.timer_seconds_input->value();
    values.timer_remaining_seconds = timer.timer_remaining_seconds();
}

void restore_timer_settings(TimerTab& timer, const SettingsValues& values)
{
    timer.restore_countdown(values.timer_minutes, values.timer_seconds, values.timer_remaining_seconds);
}

}  // namespace cw
