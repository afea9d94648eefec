#include "overlays/overlay_settings.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>

#include "app/app.h"
#include "overlays/overlay_labels.h"
#include "overlays/stats_overlay.h"
#include "overlays/sticky_note.h"
#include "settings/settings_values.h"

namespace cw {

void collect_notes_settings(const App& app, nlohmann::ordered_json& document)
{
    auto records = nlohmann::ordered_json::array();
    bool any_visible = false;
    for (const auto& [id, note] : app.notes) {
        records.push_back(note->get_data());
        any_visible = any_visible || note->isVisible();
    }
    document["notes_visible"] = any_visible;
    document["notes"] = std::move(records);
}

void collect_timer_settings(const App& app, nlohmann::ordered_json& document)
{
    document["timer_minutes"] = app.timer_minutes_input->value();
    document["timer_seconds"] = app.timer_seconds_input->value();
    document["timer_remaining_seconds"] = app.timer_remaining_seconds;
}

void collect_stats_settings(const App& app, nlohmann::ordered_json& document)
{
    document["stats_overlay"] = app.stats_overlay->get_data();
}

void restore_stats_settings(App& app, const SettingsValues& values)
{
    app.stats_overlay->set_data(values.stats_overlay);
    if (app.stats_overlay_button)
        app.stats_overlay_button->setText(stats_button_text(app.stats_overlay->isVisible()));
    app.update_stats_overlay_theme();
}

void restore_notes_settings(App& app, const SettingsValues& values)
{
    for (const NoteValues& note : values.notes) {
        const auto id = note.id ? std::optional(QString::fromStdString(*note.id)) : std::nullopt;
        app.create_note(id, QString::fromStdString(note.text), note.x, note.y);
    }
    for (const auto& [id, note] : app.notes) {
        if (values.notes_visible) {
            note->show();
            note->raise();
        } else {
            note->hide();
        }
    }
    app.notes_button->setText(notes_button_text(values.notes_visible));
}

void restore_timer_settings(App& app, const SettingsValues& values)
{
    // Each box change runs the timer's own handler, which arms the selection; the stored
    // remaining time then replaces it, so a countdown cut off by a restart comes back paused.
    app.timer_minutes_input->setValue(std::max(0, values.timer_minutes));
    app.timer_seconds_input->setValue(std::clamp(values.timer_seconds, 0, TIMER_SECONDS_MAX));
    app.timer_total_seconds = app.get_selected_timer_seconds();
    const int stored_remaining = std::max(0, values.timer_remaining_seconds);
    app.timer_remaining_seconds = stored_remaining > 0 ? stored_remaining : app.timer_total_seconds;
    app.timer_running = false;
    app.countdown_timer->stop();
    app.update_timer_display();
}

}  // namespace cw
