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
#include "settings/settings_tab.h"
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
class App : public QWidget, public SettingsTab::Window {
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
    SettingsTab* settings_tab = nullptr;

    // ---- the look: RGB border steps, style sheet, the Settings tab's effects (app/window_look.cpp) ----
    void advance_rgb_border();
    void update_stats_overlay_theme();
    void apply_styles() override;
    void set_border_animation(bool running) override;
    void set_look_opacity(double opacity) override;
    void update_overlay_themes() override;
    void repaint_look() override;

    // ---- background, placement and visibility controls (app/window_background.cpp) ----
    void load_brand_pixmap_from_available_sources();
    QPixmap load_header_icon_pixmap() const;
    void update_header_icon();
    void toggle_pin_mode();
    void change_size_preset(const QString& name) override;
    void apply_size_preset(const QString& name, bool persist = true);
    void toggle_always_on_top(bool on_top) override;

    BrandImageCache brand_cache;  // brand_pixmap scaled to the current window
    BorderLayers window_layers;  // the painted background and border, reused by repaints
    QRegion border_ring_region();  // what a change of the border colour alone repaints

    // ---- settings store (settings/persist.cpp) ----
    void persist_settings();

    // ---- settings document (settings/settings_document.cpp; export and import in settings/settings_transfer.cpp) ----
    nlohmann::ordered_json collect_settings() const;
    void restore_settings();
    void export_settings() override;
    void import_settings() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace cw
