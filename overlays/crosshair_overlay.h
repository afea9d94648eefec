#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "overlays/overlay_limits.h"

class QScreen;

namespace cw {

// A borderless, transparent, always-on-top window over one whole screen (the primary one
// unless the player chose another) that lets every click through and paints one aiming mark
// at the screen's centre, moved by the player's offset.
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
    // Chooses the screen by its place in the toolkit's list; a place outside the list
    // chooses the primary screen.
    void set_crosshair_screen(int index);
    // Takes a saved choice as it is; target_screen finds the screen it stands for.
    void restore_crosshair_screen(const QString& name, int index);
    // Moves the mark from the centre: x to the right, y down; each kept within the limit.
    void set_crosshair_offset(int x, int y);
    // The screen the window covers: the chosen one while it exists (the screen at the chosen
    // place when it still has the chosen name, else the first screen of that name), else the
    // primary screen.
    QScreen* target_screen() const;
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
    // The chosen screen by name and place in the toolkit's list; place -1: the primary screen.
    QString crosshair_screen_name;
    int crosshair_screen_index = -1;
    int crosshair_offset_x = 0;
    int crosshair_offset_y = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _refresh_visible_state();
};

}  // namespace cw
