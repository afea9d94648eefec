#pragma once

#include <QString>
#include <QWidget>

#include "settings/settings_tab_window.h"
#include "settings/toggle_key.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTextBrowser;

namespace cw {

struct Appearance;
class DialogProvider;
struct SettingsValues;
class StatsOverlay;

// The Settings tab's tips box and the help box, as shown with that toggle key.
QString settings_tips_html(const ToggleKey& key = DEFAULT_TOGGLE_KEY);
QString help_text(const ToggleKey& key = DEFAULT_TOGGLE_KEY);
// "Toggle Key: F10".
QString toggle_key_button_text(const ToggleKey& key);

// The background opacity slider's value label: "100%".
QString opacity_value_text(int percent);

// The Settings tab: the switches of the window's look (theme, RGB border, lightweight mode,
// background), of its size and stacking, of the FPS / ping box, and export and import of
// the settings. It changes the Appearance it is handed, drives the stats box, tells the
// window what to redo through SettingsTabWindow, and asks for a save (`changed`).
class SettingsTab : public QWidget {
    Q_OBJECT

public:
    // All four outlive the tab.
    SettingsTab(Appearance& appearance, StatsOverlay& stats_overlay, DialogProvider& dialogs,
                SettingsTabWindow& window, QWidget* parent = nullptr);

    void show_help();
    void change_theme(const QString& name);
    void toggle_rgb_mode();
    void toggle_lightweight_mode();
    void change_opacity(int value);
    void toggle_solid_background();
    void pick_solid_background_color();
    void update_solid_background_ui();
    void toggle_stats_overlay();
    // The toggle key's row: a click makes the button wait for the next key pressed, which
    // becomes the key when it is F1-F12 (with any of Ctrl, Alt, Shift) and the system takes it.
    void start_toggle_key_capture();
    // The key chosen, registered and shown; false, with a message, when it is refused.
    bool choose_toggle_key(const ToggleKey& key);
    const ToggleKey& toggle_key() const { return toggle_key_; }

    // The tab's part of the settings document: the look's choices and the stats box. Each
    // control a restore changes runs its own handler, whose save the restore skips.
    void collect_settings(SettingsValues& values) const;
    void restore_theme(const SettingsValues& values);
    void select_size_preset(const QString& name);
    void restore_background(const SettingsValues& values);
    void restore_border(const SettingsValues& values);
    void restore_always_on_top(bool on_top);
    void restore_stats_overlay(const SettingsValues& values);
    void restore_toggle_key(const SettingsValues& values);
    // Whether the system took the key the last restore asked for (a start or an import).
    bool restored_toggle_key_held() const { return restored_key_held_; }

    QComboBox* theme_combo = nullptr;
    QComboBox* size_combo = nullptr;
    QPushButton* rgb_button = nullptr;
    QCheckBox* always_on_top_checkbox = nullptr;
    QSlider* bg_opacity_slider = nullptr;
    QLabel* bg_opacity_value = nullptr;
    QPushButton* solid_background_button = nullptr;
    QPushButton* solid_background_color_button = nullptr;
    QPushButton* export_button = nullptr;
    QPushButton* import_button = nullptr;
    QPushButton* stats_overlay_button = nullptr;
    QPushButton* lightweight_toggle = nullptr;
    QPushButton* toggle_key_button = nullptr;

signals:
    // A choice changed: the settings are to be saved.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_settings_tab();
    void end_toggle_key_capture();
    void set_toggle_key_shown(const ToggleKey& key);

    Appearance& appearance_;
    ToggleKey toggle_key_;
    bool restored_key_held_ = true;
    bool capturing_key_ = false;
    QTextBrowser* tips_box_ = nullptr;
    StatsOverlay& stats_overlay_;
    DialogProvider& dialogs_;
    SettingsTabWindow& window_;
};

}  // namespace cw
