#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "overlays/overlay_limits.h"

namespace cw {

// A borderless, transparent, always-on-top window over the whole primary screen that lets
// every click through and paints one aiming mark at the screen's centre.
class CrosshairOverlay : public QWidget {
    Q_OBJECT

public:
    CrosshairOverlay();

    void show_crosshair();
    void hide_crosshair();
    void toggle_crosshair();
    void set_crosshair_style(int index);
    void set_crosshair_color(const QColor& color);
    bool set_custom_crosshair(const QString& path);
    void clear_custom_crosshair();
    void set_crosshair_mode(const QString& mode);
    void set_custom_crosshair_size(double value);
    void set_custom_crosshair_opacity(double value);
    void resize_to_screen();
    void _apply_clickthrough();

    // Read directly by the tab and the settings document; changed only through the
    // operations above.
    bool enabled = false;
    int crosshair_style = 0;
    QColor crosshair_color = QColor(255, 255, 255, CROSSHAIR_ALPHA);
    QString crosshair_mode = QString::fromLatin1(CROSSHAIR_MODE_BUILT_IN);
    QString custom_crosshair_path;
    QPixmap custom_crosshair_pixmap;
    int custom_crosshair_size = CUSTOM_CROSSHAIR_SIZE_DEFAULT;
    int custom_crosshair_opacity = CUSTOM_CROSSHAIR_OPACITY_MAX;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _refresh_visible_state();
};

}  // namespace cw
