#include "app/window_painter.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "style/appearance_limits.h"

namespace cw {
namespace {

constexpr int border_inset = 3;
constexpr int fill_inset = 4;
constexpr qreal fill_radius = 20.0;
constexpr qreal border_radius = 21.0;
constexpr int border_width = 3;
constexpr double lowest_brand_opacity = BRAND_OPACITY_MIN / 100.0;

int floor_half(int value)
{
    return static_cast<int>(std::floor(value / 2.0));
}

}  // namespace

QRect window_fill_rect(const QRect& window_rect)
{
    return window_rect.adjusted(fill_inset, fill_inset, -fill_inset, -fill_inset);
}

double brand_paint_opacity(int percent)
{
    return std::clamp(percent / 100.0, lowest_brand_opacity, 1.0);
}

QPixmap scale_to_cover(const QPixmap& image, const QSize& size)
{
    return image.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

QPoint centred_origin(const QRect& fill, const QSize& scaled)
{
    return {fill.x() + floor_half(fill.width() - scaled.width()),
            fill.y() + floor_half(fill.height() - scaled.height())};
}

void paint_window_background(QPainter& painter, const QRect& window_rect, const WindowLook& look,
                             const QPixmap* scaled_brand)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect fill = window_fill_rect(window_rect);

    QPainterPath clip;
    clip.addRoundedRect(QRectF(fill), fill_radius, fill_radius);
    painter.setClipPath(clip);

    if (look.solid) {
        painter.setOpacity(1.0);
        painter.fillRect(fill, look.solid_color);
    } else if (scaled_brand && !scaled_brand->isNull()) {
        painter.setOpacity(brand_paint_opacity(look.brand_image_opacity));
        painter.drawPixmap(centred_origin(fill, scaled_brand->size()), *scaled_brand);
        painter.setOpacity(1.0);
        // Colours the image's pixels and keeps their alpha, so the opacity slider alone still
        // sets how much of the desktop shows through.
        if (look.tint_top.alpha() > 0 || look.tint_bottom.alpha() > 0) {
            QLinearGradient tint(fill.topLeft(), fill.bottomLeft());
            tint.setColorAt(0, look.tint_top);
            tint.setColorAt(1, look.tint_bottom);
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.fillRect(fill, tint);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    painter.setClipping(false);
}

void paint_window_border(QPainter& painter, const QRect& window_rect, const QColor& color)
{
    // The border lies outside the clip and stays opaque whatever alpha the colour carries.
    const QRect outer = window_rect.adjusted(border_inset, border_inset, -border_inset, -border_inset);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    QColor border = color;
    border.setAlpha(255);
    painter.setPen(QPen(border, border_width));
    painter.drawRoundedRect(outer, border_radius, border_radius);
}

void paint_window(QPainter& painter, const QRect& window_rect, const WindowLook& look,
                  const QPixmap* scaled_brand)
{
    paint_window_background(painter, window_rect, look, scaled_brand);
    paint_window_border(painter, window_rect, look.border_color);
}

}  // namespace cw
