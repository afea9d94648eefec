#pragma once

#include <memory>
#include <optional>

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "app/brand_image_cache.h"
#include "app/outside_world.h"
#include "settings/settings_parts.h"
#include "settings/settings_tab_window.h"
#include "settings/size_presets.h"
#include "style/appearance.h"
#include "style/border_layers.h"

class QHBoxLayout;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QTabWidget;
class QTimer;

namespace cw {

class CrosshairOverlay;
class CrosshairTab;
class ElidedLabel;
class NotesTab;
class SearchTab;
class SettingsDocument;
class SettingsTab;
class StatsOverlay;
class TimerTab;

// The main window, a shell around the five tabs: the header, the tabs themselves, the fades,
// dragging and hiding, the window's own painting, and the wiring between the tabs (their
// save requests, the look they share, the settings document they are saved to).
class App : public QWidget, public SettingsTabWindow, public WindowSettings {
    Q_OBJECT

public:
    // `world` is what the window reaches outside the program; its parts outlive the window.
    App(CrosshairOverlay& crosshair_overlay, const OutsideWorld& world);
    ~App() override;

    // ---- window core (app/app.cpp) ----
    void build_ui();
    void toggle_visibility();
    void fade_out_and_hide();
    void _on_fade_finished();
    void update_window_flags();
    bool _is_in_drag_zone(const QPoint& point) const;
    // The search field takes the keyboard when the Search tab is the one shown.
    void focus_search_field();
    // On the header row: its logo, titles and empty space. Its buttons take their own clicks,
    // so a press there never reaches the window.
    bool is_on_header(const QPoint& point) const;
    // Saves the whole settings document (see SettingsDocument::persist_settings).
    void persist_settings();
    SettingsDocument& settings_document() const { return *document_; }

    // ---- the look: RGB border steps, style sheet, the Settings tab's effects (app/window_look.cpp) ----
    void advance_rgb_border();
    void update_stats_overlay_theme();
    void apply_styles() override;
    void set_border_animation(bool running) override;
    void set_look_opacity(double opacity) override;
    void update_overlay_themes() override;
    void repaint_look() override;
    // The least widget alpha for the window's background as it is now (legibility_backdrop).
    int current_backdrop() const;
    void export_settings() override;
    void import_settings() override;
    bool register_toggle_key(const ToggleKey& key) override;
    void show_toggle_key(const ToggleKey& key) override;

    // ---- background and header icon (app/window_background.cpp) ----
    void load_brand_pixmap_from_available_sources();
    QPixmap load_header_icon_pixmap() const;
    void update_header_icon();
    QRegion border_ring_region();  // what a change of the border colour alone repaints

    // ---- placement: pin, size, stacking (app/window_placement.cpp) ----
    void toggle_pin_mode();
    void change_size_preset(const QString& name) override;
    void apply_size_preset(const QString& name, bool persist = true);
    void toggle_always_on_top(bool on_top) override;

    // ---- the window's part of the settings document (app/window_settings.cpp) ----
    void collect_window_settings(SettingsValues& values) const override;
    void restore_window_position(const SettingsValues& values) override;
    void restore_size_preset(const SettingsValues& values) override;
    void restore_brand_image() override;
    void restore_pin_and_always_on_top(const SettingsValues& values) override;
    void finish_restore() override;

    const OutsideWorld world;
    CrosshairOverlay& crosshair_overlay;
    StatsOverlay* stats_overlay = nullptr;
    Appearance appearance;
    bool locked_position = false;
    bool always_on_top = true;
    QString size_preset = QString::fromLatin1(DEFAULT_SIZE_PRESET);
    QString brand_image_path;
    QPixmap brand_pixmap;
    BrandImageCache brand_cache;  // brand_pixmap scaled to the current window
    BorderLayers window_layers;  // the painted background and border, reused by repaints
    bool is_hiding = false;
    int styled_backdrop = 0;  // the backdrop the current style sheet was built with
    bool dragging = false;
    std::optional<QPoint> drag_position;
    int drag_margin = 18;
    QTimer* autosave_timer = nullptr;
    QTimer* rgb_timer = nullptr;
    QPropertyAnimation* fade_anim = nullptr;

    QHBoxLayout* header_row = nullptr;
    QLabel* logo_badge = nullptr;
    QLabel* brand_label = nullptr;
    ElidedLabel* subtitle_label = nullptr;
    QPushButton* help_button = nullptr;
    QPushButton* pin_button = nullptr;
    QPushButton* hide_button = nullptr;
    QTabWidget* tabs = nullptr;
    SearchTab* search_tab = nullptr;
    NotesTab* notes_tab = nullptr;
    TimerTab* timer_tab = nullptr;
    CrosshairTab* crosshair_tab = nullptr;
    SettingsTab* settings_tab = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<SettingsDocument> document_;
};

}  // namespace cw
