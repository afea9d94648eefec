// The settings document: collecting the live state into it and restoring it, step by step in
// the order the parts depend on one another.
#include "settings/settings_document.h"

#include <exception>
#include <iostream>
#include <utility>

#include "overlays/crosshair_tab.h"
#include "overlays/notes_tab.h"
#include "settings/crosshair_settings.h"
#include "settings/overlay_settings.h"
#include "settings/settings_store.h"
#include "settings/settings_tab.h"
#include "settings/settings_values.h"

namespace cw {
namespace {

// Sets the flag while a restore runs and clears it on every way out.
class RestoringScope {
public:
    explicit RestoringScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~RestoringScope() { flag_ = false; }
    RestoringScope(const RestoringScope&) = delete;
    RestoringScope& operator=(const RestoringScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

SettingsDocument::SettingsDocument(const SettingsParts& parts, DialogProvider& dialogs, SettingsFileOps& file_ops,
                                   QWidget& dialog_parent, nlohmann::ordered_json loaded)
    : settings(std::move(loaded)), parts_(parts), dialogs_(dialogs), file_ops_(file_ops), dialog_parent_(dialog_parent)
{
}

nlohmann::ordered_json SettingsDocument::collect_settings() const
{
    SettingsValues values;
    parts_.window.collect_window_settings(values);
    parts_.search.collect_search_settings(values);
    parts_.settings_tab.collect_settings(values);
    collect_crosshair_settings(parts_.crosshair.overlay(), values);
    collect_notes_settings(parts_.notes, values);
    collect_timer_settings(parts_.timer, values);
    return settings_document(values);
}

void SettingsDocument::restore_settings()
{
    {
        // Saves asked for by the handlers that setting the widgets runs are skipped meanwhile.
        const RestoringScope restoring(is_restoring_);
        // A value of the wrong type takes its key's default; an import has checked them already.
        const SettingsValues values = read_settings_values(settings, SettingsReadMode::lenient);
        parts_.notes.clear_all_notes();
        parts_.notes.update_notes_count();
        parts_.window.restore_window_position(values);
        parts_.search.restore_search_options(values);
        parts_.settings_tab.restore_theme(values);
        parts_.window.restore_size_preset(values);
        parts_.settings_tab.restore_background(values);
        parts_.window.restore_brand_image();
        parts_.search.restore_search_amount(values);
        parts_.settings_tab.restore_border(values);
        parts_.window.restore_pin_and_always_on_top(values);
        restore_crosshair_settings(parts_.crosshair, values);
        parts_.search.restore_recent_searches(values);
        parts_.settings_tab.restore_stats_overlay(values);
        parts_.settings_tab.restore_toggle_key(values);
        restore_notes_settings(parts_.notes, values);
        restore_timer_settings(parts_.timer, values);
        parts_.search.restore_search_text(values);
        parts_.notes.update_notes_count();
        parts_.window.finish_restore();
    }
    // Reached only when every step succeeded.
    persist_settings();
}

void SettingsDocument::persist_settings()
{
    // A restore saves once at its end; after the final save of a close nothing is written.
    if (is_restoring_ || is_closing_)
        return;
    try {
        settings = collect_settings();
    } catch (const std::exception& error) {
        std::cout << "Persist failed: " << error.what() << std::endl;
        return;
    }
    save_settings(settings, file_ops_);
}

}  // namespace cw
