#pragma once

namespace cw {

class CrosshairTab;
class NotesTab;
class SettingsTab;
struct SettingsValues;
class TimerTab;

// The main window's own part of the settings document (its place, size, pin and stacking,
// and the brand image and header it paints). The window sits above this folder and
// implements it.
class WindowSettings {
public:
    virtual void collect_window_settings(SettingsValues& values) const = 0;
    virtual void restore_window_position(const SettingsValues& values) = 0;
    // Selects the stored size and resizes to it without a save; a name that is no preset is
    // kept and resizes nothing.
    virtual void restore_size_preset(const SettingsValues& values) = 0;
    // Points at the shipped brand image again and loads it.
    virtual void restore_brand_image() = 0;
    virtual void restore_pin_and_always_on_top(const SettingsValues& values) = 0;
    // The header icon and the style sheet, once everything else is in place.
    virtual void finish_restore() = 0;

protected:
    ~WindowSettings() = default;
};

// The Search tab's part: the check boxes, the amount, the recent list and the search text.
// The tab sits above this folder; the window hands over an implementation.
class SearchSettings {
public:
    virtual void collect_search_settings(SettingsValues& values) const = 0;
    virtual void restore_search_options(const SettingsValues& values) = 0;
    virtual void restore_search_amount(const SettingsValues& values) = 0;
    virtual void restore_recent_searches(const SettingsValues& values) = 0;
    virtual void restore_search_text(const SettingsValues& values) = 0;

protected:
    ~SearchSettings() = default;
};

// Everything the settings document is collected from and restored into.
struct SettingsParts {
    WindowSettings& window;
    SearchSettings& search;
    SettingsTab& settings_tab;  // the look's choices and the stats box
    CrosshairTab& crosshair;
    NotesTab& notes;
    TimerTab& timer;
};

}  // namespace cw
