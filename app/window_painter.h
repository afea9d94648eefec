#pragma once

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace cw {

// Everything one paint of the main window's background and border depends on.
struct WindowLook {
    QColor border_color;
    bool solid = false;  // solid background on, or lightweight mode
    QColor solid_color;
    int brand_image_opacity = 100;  // percent
    // The theme's wash over the brand image, top to bottom; transparent for none.
    QColor tint_top = Qt::transparent;
    QColor tint_bottom = Qt::transparent;
};

// The rectangle the background fills: the window inset by 4 px, inside the 3 px border.
QRect window_fill_rect(const QRect& window_rect);

// The painted opacity of the brand image: the percentage as a fraction, kept within the
// slider's range, so a stored value below it still paints like its lowest position.
double brand_paint_opacity(int percent);

// The image scaled smoothly to the smallest size that covers `size` with its aspect ratio.
QPixmap scale_to_cover(const QPixmap& image, const QSize& size);

// Where an image of `scaled` size goes to be centred on `fill`; each half of the overhang is
// rounded towards minus infinity, so odd overhangs lean the same way on both axes.
QPoint centred_origin(const QRect& fill, const QSize& scaled);

// The two layers of the window's look: the background inside the rounded clip, and the
// border over it. Painted one after the other they give exactly paint_window's pixels.
void paint_window_background(QPainter& painter, const QRect& window_rect, const WindowLook& look,
                             const QPixmap* scaled_brand);
void paint_window_border(QPainter& painter, const QRect& window_rect, const QColor& color);

// Paints the background and the border. `scaled_brand` is the brand image already scaled to
// cover the fill rectangle (scale_to_cover), or nullptr when there is none; it is ignored for a
// solid background.
void paint_window(QPainter& painter, const QRect& window_rect, const WindowLook& look,
                  const QPixmap* scaled_brand);

}  // namespace cw
