#include "overlays/crosshair_painter.h"

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <array>

namespace cw {
namespace {

constexpr int arm_length = 10;
constexpr int gap = 5;
constexpr int ring_radius = 10;
const QColor outline_color(0, 0, 0, 180);

// The dark pen goes underneath, wider, so each coloured stroke keeps a dark rim on any
// background.
QPen outline_pen()
{
    return QPen(outline_color, 4, Qt::SolidLine, Qt::SquareCap);
}

QPen main_pen(const QColor& color)
{
    return QPen(color, 2, Qt::SolidLine, Qt::SquareCap);
}

std::array<QLine, 4> arms(QPoint c)
{
    const int outer = gap + arm_length;
    return {QLine(c.x() - outer, c.y(), c.x() - gap, c.y()),
            QLine(c.x() + gap, c.y(), c.x() + outer, c.y()),
            QLine(c.x(), c.y() - outer, c.x(), c.y() - gap),
            QLine(c.x(), c.y() + gap, c.x(), c.y() + outer)};
}

void draw_arms(QPainter& painter, QPoint centre, const QPen& pen)
{
    painter.setPen(pen);
    for (const QLine& arm : arms(centre))
        painter.drawLine(arm);
}

void draw_dot(QPainter& painter, QPoint centre, int radius, const QColor& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

void draw_ring(QPainter& painter, QPoint centre, const QPen& pen)
{
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(centre.x() - ring_radius, centre.y() - ring_radius, 2 * ring_radius,
                              2 * ring_radius));
}

}  // namespace

void paint_builtin_crosshair(QPainter& painter, QPoint centre, int style, const QColor& color)
{
    switch (style) {
    case 0:
        draw_arms(painter, centre, outline_pen());
        draw_arms(painter, centre, main_pen(color));
        break;
    case 1:
        draw_arms(painter, centre, outline_pen());
        draw_dot(painter, centre, 3, outline_color);
        draw_arms(painter, centre, main_pen(color));
        draw_dot(painter, centre, 2, color);
        break;
    case 2:
        draw_ring(painter, centre, outline_pen());
        draw_dot(painter, centre, 3, outline_color);
        draw_ring(painter, centre, main_pen(color));
        draw_dot(painter, centre, 2, color);
        break;
    default:
        break;
    }
}

void paint_custom_crosshair(QPainter& painter, QPoint centre, const QPixmap& image, int size,
                            int opacity)
{
    const QPixmap fitted = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.setOpacity(opacity / 255.0);
    painter.drawPixmap(centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted);
    painter.setOpacity(1.0);
}

}  // namespace cw
