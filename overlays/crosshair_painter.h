#pragma once

#include <QColor>
#include <QPoint>
#include <QPixmap>

class QPainter;

namespace cw {

// Draws built-in style 0 (cross), 1 (dot and cross) or 2 (ring and dot) centred on
// `centre`; any other style draws nothing.
void paint_builtin_crosshair(QPainter& painter, QPoint centre, int style, const QColor& color);

// Draws `image` fitted into a size × size square (aspect ratio kept) and centred on
// `centre`, at opacity / 255.
void paint_custom_crosshair(QPainter& painter, QPoint centre, const QPixmap& image, int size,
                            int opacity);

}  // namespace cw
