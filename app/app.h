#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "app/brand_image_cache.h"
#include "app/outside_world.h"
#include "calc/search_input.h"
#include "style/appearance.h"
#include "style/border_layers.h"
#include "style/theme_table.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QSlider;
class QSpinBox;
class QStringListModel;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace cw {

class CrosshairOverlay;
class CrosshairTab;
class StatsOverlay;
class NotesTab;
class SearchTab;
class TimerTab;

// The main window: header, five tabs, and the state every tab and overlay shares. Its
// operations live in one file per concern (search tab, notes, timer, crosshair tab,
// settings, theme, background); this header is the one place that lists them.
class App : public QWidget {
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

    const OutsideWorld world;
    CrosshairOverlay& crosshair_overlay;
    StatsOverlay* stats_overlay = nullptr;
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
    Appearance appearance;
    bool locked_position = false;
    bool always_on_top = true;
    QString size_preset = QStringLiteral("Medium");
    QString brand_image_path;
    QPixmap brand_pixmap;
    bool is_restoring = false;
    bool is_closing = false;
    bool is_hiding = false;
    QTimer* autosave_timer = nullptr;
    bool dragging = false;
    std::optional<QPoint> drag_position;
    int drag_margin = 18;
    QTimer* rgb_timer = nullptr;
    QPropertyAnimation* fade_anim = nullptr;

    QLabel* logo_badge = nullptr;
    QLabel* brand_label = nullptr;
    QLabel* subtitle_label = nullptr;
    QPushButton* help_button = nullptr;
    QPushButton* pin_button = nullptr;
    QPushButton* hide_button = nullptr;
    QTabWidget* tabs = nullptr;
    SearchTab* search_tab = nullptr;
    NotesTab* notes_tab = nullptr;
    TimerTab* timer_tab = nullptr;
    CrosshairTab* crosshair_tab = nullptr;
    QWidget* settings_tab = nullptr;

    // ---- themes and RGB border (style/app_theme.cpp) ----
    void change_theme(const QString& name);
    void toggle_rgb_mode();
    void toggle_lightweight_mode();
    void advance_rgb_border();
    void update_stats_overlay_theme();

    // ---- style sheet (style/app_style_sheet.cpp) ----
    void apply_styles();

    // ---- background, placement and visibility controls (app/window_background.cpp) ----
    void load_brand_pixmap_from_available_sources();
    QPixmap load_header_icon_pixmap() const;
    void update_header_icon();
    void toggle_pin_mode();
    void change_size_preset(const QString& name);
    void apply_size_preset(const QString& name, bool persist = true);
    void change_opacity(int value);
    void toggle_solid_background();
    void pick_solid_background_color();
    void update_solid_background_ui();
    void toggle_always_on_top();

    BrandImageCache brand_cache;  // brand_pixmap scaled to the current window
    BorderLayers window_layers;  // the painted background and border, reused by repaints
    QRegion border_ring_region();  // what a change of the border colour alone repaints

    // ---- stats box (overlays/stats_toggle.cpp) ----
    void toggle_stats_overlay();

    // ---- settings store (settings/persist.cpp) ----
    void persist_settings();

    // ---- settings document (settings/settings_document.cpp; export and import in settings/settings_transfer.cpp) ----
    nlohmann::ordered_json collect_settings() const;
    void restore_settings();
    void export_settings();
    void import_settings();

    // ---- settings tab and help (settings/settings_tab.cpp) ----
    void build_settings_tab();
    void show_help();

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

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace cw
