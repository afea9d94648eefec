#include "overlays/overlay_settings.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

#include "app/app.h"
#include "overlays/overlay_labels.h"
#include "overlays/stats_overlay.h"
#include "overlays/notes_tab.h"
#include "overlays/sticky_note.h"
#include "settings/settings_tab.h"
#include "overlays/timer_tab.h"
#include "settings/settings_values.h"

namespace cw {

void collect_notes_settings(const App& app, SettingsValues& values)
{
    values.notes.clear();
    values.notes_visible = false;
    for (const auto& [id, note] : app.notes_tab->notes()) {
        const nlohmann::ordered_json record = note->get_data();
        values.notes.push_back({record["id"].get<std::string>(), record["text"].get<std::string>(),
                                record["x"].get<int>(), record["y"].get<int>()});
        values.notes_visible = values.notes_visible || note->isVisible();
    }
}

void collect_timer_settings(const App& app, SettingsValues& values)
{
    values.timer_minutes = app.timer_tab->timer_minutes_input->value();
    values.timer_seconds = app.timer_tab->timer_seconds_input->value();
    values.timer_remaining_seconds = app.timer_tab->timer_remaining_seconds();
}

void collect_stats_settings(const App& app, SettingsValues& values)
{
    values.stats_overlay = app.stats_overlay->get_data();
}

void restore_stats_settings(App& app, const SettingsValues& values)
{
    app.stats_overlay->set_data(values.stats_overlay);
    app.settings_tab->update_stats_overlay_button();
    app.update_stats_overlay_theme();
}

void restore_notes_settings(App& app, const SettingsValues& values)
{
    for (const NoteValues& note : values.notes) {
        const auto id = note.id ? std::optional(QString::fromStdString(*note.id)) : std::nullopt;
        app.notes_tab->create_note(id, QString::fromStdString(note.text), note.x, note.y);
    }
    app.notes_tab->set_notes_visible(values.notes_visible);
}

void restore_timer_settings(App& app, const SettingsValues& values)
{
    app.timer_tab->restore_countdown(values.timer_minutes, values.timer_seconds, values.timer_remaining_seconds);
}

}  // namespace cw
