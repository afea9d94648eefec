#include "item_tile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

TileStyle style(const char* top, const char* bottom, const char* border)
{
    return {QColor(top), QColor(bottom), QColor(border)};
}

// Building pieces are told apart by material rather than by kind.
TileStyle structure_style(const QString& key)
{
    if (key.contains("armored"))
        return style("#3b4a63", "#111827", "#fbbf24");
    if (key.startsWith("twig_"))
        return style("#a8a060", "#4a4424", "#ece6b0");
    if (key.contains("wood"))
        return style("#b7791f", "#5b3a0b", "#f6d28b");
    if (key.contains("stone"))
        return style("#8a837d", "#3f3a36", "#d6d3d1");
    if (key == "tool_cupboard")
        return style("#a16207", "#4a2f07", "#fde68a");
    return style("#6b7f99", "#1e293b", "#cbd5e1");
}

// The largest bold font (condensed for long labels) whose text fits the tile's inner box.
QFont fitted_font(const QString& label, qreal box_width, qreal box_height)
{
    QFont font(label.size() >= 4 ? "DejaVu Sans Condensed" : "DejaVu Sans");
    font.setBold(true);
    font.setStretch(label.size() >= 4 ? QFont::Condensed : QFont::Unstretched);
    for (qreal px = box_height; px > 6; px -= 0.5) {
        font.setPixelSize(static_cast<int>(px));
        const QFontMetricsF metrics(font);
        const QRectF bounds = metrics.tightBoundingRect(label);
        if (bounds.width() <= box_width && bounds.height() <= box_height)
            return font;
    }
    return font;
}

}  // namespace

TileStyle tile_style_for(const QString& type, const QString& key)
{
    if (type == "structure")
        return structure_style(key);
    if (type == "explosive")
        return style("#e23b3b", "#7f1d1d", "#fecaca");
    if (type == "ammo")
        return style("#e08a0b", "#7c3a0a", "#fde68a");
    if (type == "weapon")
        return style("#8b5cf6", "#3b0764", "#ddd6fe");
    if (type == "tool")
        return style("#0ea5c6", "#164e63", "#a5f3fc");
    if (type == "resource")
        return style("#22a355", "#14532d", "#bbf7d0");
    if (type == "component")
        return style("#14a398", "#134e4a", "#99f6e4");
    if (type == "attire")
        return style("#e0488a", "#831843", "#fbcfe8");
    if (type == "medical")
        return style("#f1f5f9", "#cbd5e1", "#e11d48");
    if (type == "trap")
        return style("#74b816", "#365314", "#d9f99d");
    if (type == "construction")
        return style("#c2772b", "#6b3410", "#fed7aa");
    return style("#3b82f6", "#1e3a8a", "#bfdbfe");  // items and anything else
}

QImage draw_item_tile(const TileStyle& tile, const QString& label, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const qreal s = size;
    const qreal radius = s * 0.17;
    const QRectF outer(0.5, 0.5, s - 1, s - 1);

    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0, tile.top);
    fill.setColorAt(1, tile.bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(outer, radius, radius);

    // A soft sheen on the upper half keeps flat colours from looking dull at small sizes.
    QLinearGradient sheen(0, 0, 0, s * 0.55);
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawRoundedRect(outer.adjusted(2, 2, -2, -s * 0.45), radius * 0.8, radius * 0.8);

    const qreal frame = s / 32.0;  // 2 px at 64 px
    QPen border(tile.border, frame);
    p.setPen(border);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(frame / 2, frame / 2, -frame / 2, -frame / 2), radius, radius);

    // The label: white with a dark outline, or dark on the light medical tile.
    const bool light_tile = tile.top.lightness() > 200;
    const QColor text = light_tile ? QColor("#9f1239") : QColor("#ffffff");
    const QColor outline = light_tile ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 170);

    // Labels fill most of the tile: at 20 px every pixel of letter height counts.
    const qreal box_w = s * 0.86;
    const qreal box_h = label.size() <= 2 ? s * 0.50 : s * 0.42;
    const QFont font = fitted_font(label, box_w, box_h);
    const QFontMetricsF metrics(font);
    const QRectF bounds = metrics.tightBoundingRect(label);
    const QPointF origin((s - bounds.width()) / 2 - bounds.left(),
                         (s - bounds.height()) / 2 - bounds.top());
    QPainterPath path;
    path.addText(origin, font, label);
    p.setPen(QPen(outline, s / 16.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(text);
    p.drawPath(path);
    p.end();
    return image;
}
