#pragma once

class QString;

namespace cw {

struct ToggleKey;

// What the Settings tab's switches change in the main window beyond the Appearance they
// set; the window implements it.
class SettingsTabWindow {
public:
    // The main window's style sheet, for a new theme or mode.
    virtual void apply_styles() = 0;
    // Starts the RGB border's steps (unless they run) or stops them.
    virtual void set_border_animation(bool running) = 0;
    virtual void set_look_opacity(double opacity) = 0;
    // The notes and the stats box take the look of the moment.
    virtual void update_overlay_themes() = 0;
    // Repaints the window's background and border.
    virtual void repaint_look() = 0;
    virtual void change_size_preset(const QString& name) = 0;
    virtual void toggle_always_on_top(bool on_top) = 0;
    virtual void export_settings() = 0;
    virtual void import_settings() = 0;
    // Registers the key as the global toggle key in place of the one held; false when the
    // system refuses it (another program holds it), and then the key held before stays. A
    // system without a global key takes every key.
    virtual bool register_toggle_key(const ToggleKey& key) = 0;
    // The header's hide button names the key.
    virtual void show_toggle_key(const ToggleKey& key) = 0;

protected:
    ~SettingsTabWindow() = default;
};

}  // namespace cw
