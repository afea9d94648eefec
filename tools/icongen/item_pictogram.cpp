#include "item_pictogram.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

// Every shape is laid out on a 64-unit square and scaled to the icon's size. Shapes are bold
// and few-stroked: at 20 px a unit is a third of a pixel, so detail lines are 3 units wide.
namespace {

constexpr qreal kGrid = 64.0;
const QColor kTileTop("#27344a");
const QColor kTileBottom("#0b1220");
const QColor kDetail(11, 18, 32, 230);  // the lines drawn across a shape

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath rounded(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The shape's fill: the accent, lighter at the top, darker at the bottom.
QBrush accent_fill(const QColor& accent, const QRectF& bounds)
{
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, accent.lighter(118));
    fill.setColorAt(1, accent.darker(135));
    return fill;
}

void fill_shape(QPainter& p, const QPainterPath& shape, const QColor& accent)
{
    p.setPen(QPen(accent.darker(240), 1.5));
    p.setBrush(accent_fill(accent, shape.boundingRect()));
    p.drawPath(shape);
}

void detail_lines(QPainter& p, std::initializer_list<QLineF> lines)
{
    p.setPen(QPen(kDetail, 3, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& line : lines)
        p.drawLine(line);
}

void draw_explosive(QPainter& p, const QColor& accent)
{
    // A round bomb with a lit fuse.
    QPainterPath neck = rounded(QRectF(-5, -5, 10, 9), 1.5);
    neck = QTransform().translate(42, 22).rotate(45).map(neck);
    fill_shape(p, neck, accent.darker(130));
    QPainterPath body;
    body.addEllipse(QPointF(28, 38), 19, 19);
    fill_shape(p, body, accent);
    p.setPen(QPen(QColor(255, 255, 255, 110), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(15, 25, 26, 26), 100 * 16, 60 * 16);
    QPainterPath fuse(QPointF(45, 19));
    fuse.cubicTo(48, 14, 47, 10, 52, 8);
    p.setPen(QPen(QColor("#e5e7eb"), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(fuse);
    QPolygonF spark;
    for (int i = 0; i < 16; ++i) {
        const qreal angle = i * std::numbers::pi / 8;
        const qreal radius = i % 2 ? 3.0 : 7.5;
        spark << QPointF(53 + radius * std::cos(angle), 8 + radius * std::sin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#fde047"));
    p.drawPolygon(spark);
}

void draw_ammunition(QPainter& p, const QColor& accent)
{
    // One upright cartridge: pointed head, case and rim.
    QPainterPath bullet(QPointF(22, 31));
    bullet.lineTo(22, 25);
    bullet.cubicTo(22, 15, 27, 9, 32, 5);
    bullet.cubicTo(37, 9, 42, 15, 42, 25);
    bullet.lineTo(42, 31);
    bullet.closeSubpath();
    fill_shape(p, bullet, accent.lighter(112));
    fill_shape(p, rounded(QRectF(22, 31, 20, 21), 1.5), accent.darker(118));
    fill_shape(p, rounded(QRectF(19, 51, 26, 7), 2), accent.darker(140));
    detail_lines(p, {QLineF(22, 31, 42, 31)});
}

void draw_weapon(QPainter& p, const QColor& accent)
{
    // A pistol seen from the side: slide, grip and trigger guard.
    fill_shape(p, polygon({{14, 28}, {31, 28}, {27, 56}, {10, 56}}), accent.darker(120));
    p.setPen(QPen(accent.darker(110), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath guard(QPointF(30, 30));
    guard.lineTo(30, 39);
    guard.lineTo(40, 39);
    guard.lineTo(42, 30);
    p.drawPath(guard);
    fill_shape(p, rounded(QRectF(6, 15, 52, 15), 3), accent);
    detail_lines(p, {QLineF(43, 18, 43, 27), QLineF(47.5, 18, 47.5, 27), QLineF(52, 18, 52, 27)});
}

void draw_tool(QPainter& p, const QColor& accent)
{
    // A hammer, tilted.
    p.save();
    p.translate(32, 32);
    p.rotate(-32);
    p.translate(-32, -32);
    fill_shape(p, rounded(QRectF(28, 20, 9, 41), 3), accent.darker(145));
    fill_shape(p, rounded(QRectF(11, 6, 42, 16), 3), accent);
    detail_lines(p, {QLineF(20, 9, 20, 19)});
    p.restore();
}

void draw_component(QPainter& p, const QColor& accent)
{
    // A gear of eight teeth with a hole.
    constexpr int teeth = 8;
    QPolygonF outline;
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal angle = (i - 0.5) * std::numbers::pi * 2 / (teeth * 4);
        const qreal radius = (i % 4 < 2) ? 27.0 : 20.0;
        outline << QPointF(32 + radius * std::cos(angle), 32 + radius * std::sin(angle));
    }
    QPainterPath gear;
    gear.addPolygon(outline);
    gear.closeSubpath();
    gear.addEllipse(QPointF(32, 32), 8, 8);
    gear.setFillRule(Qt::OddEvenFill);
    fill_shape(p, gear, accent);
}

void draw_resource(QPainter& p, const QColor& accent)
{
    // A faceted lump of ore.
    fill_shape(p, polygon({{10, 40}, {19, 18}, {38, 8}, {55, 22}, {54, 45}, {36, 57}, {15, 53}}), accent);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawPath(polygon({{19, 18}, {38, 8}, {34, 29}, {20, 33}}));
    detail_lines(p, {QLineF(34, 29, 20, 33), QLineF(34, 29, 38, 8), QLineF(34, 29, 54, 45),
                     QLineF(34, 29, 36, 57)});
}

void draw_building_piece(QPainter& p, const QColor& accent)
{
    // A block of wall with its courses.
    fill_shape(p, rounded(QRectF(7, 11, 50, 44), 2.5), accent);
    detail_lines(p, {QLineF(7, 25.5, 57, 25.5), QLineF(7, 40.5, 57, 40.5), QLineF(24, 11, 24, 25.5),
                     QLineF(41, 11, 41, 25.5), QLineF(15.5, 25.5, 15.5, 40.5), QLineF(32, 25.5, 32, 40.5),
                     QLineF(48.5, 25.5, 48.5, 40.5), QLineF(24, 40.5, 24, 55), QLineF(41, 40.5, 41, 55)});
}

void draw_door(QPainter& p, const QColor& accent)
{
    // A door leaf with two panels and a handle.
    fill_shape(p, rounded(QRectF(16, 5, 32, 55), 3), accent);
    p.setPen(QPen(kDetail, 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(22, 11, 20, 17));
    p.drawRect(QRectF(22, 35, 20, 19));
    p.setPen(QPen(accent.darker(240), 1.5));
    p.setBrush(QColor("#f8fafc"));
    p.drawEllipse(QPointF(42.5, 31.5), 3.2, 3.2);
}

void draw_deployable(QPainter& p, const QColor& accent)
{
    // A storage crate with its lid and latch.
    fill_shape(p, rounded(QRectF(7, 14, 50, 42), 3), accent);
    detail_lines(p, {QLineF(7, 25, 57, 25), QLineF(20, 25, 20, 56), QLineF(44, 25, 44, 56)});
    p.setPen(QPen(accent.darker(240), 1.5));
    p.setBrush(QColor("#f8fafc"));
    p.drawRoundedRect(QRectF(28.5, 21, 7, 9), 1.5, 1.5);
}

void draw_medical(QPainter& p, const QColor& accent)
{
    // A first-aid cross.
    QPainterPath cross = rounded(QRectF(23, 7, 18, 50), 4).united(rounded(QRectF(7, 23, 50, 18), 4));
    fill_shape(p, cross, accent);
}

void draw_clothing(QPainter& p, const QColor& accent)
{
    // A shirt.
    QPainterPath shirt(QPointF(22, 8));
    shirt.quadTo(32, 18, 42, 8);
    shirt.lineTo(58, 19);
    shirt.lineTo(51, 31);
    shirt.lineTo(46, 28);
    shirt.lineTo(46, 58);
    shirt.lineTo(18, 58);
    shirt.lineTo(18, 28);
    shirt.lineTo(13, 31);
    shirt.lineTo(6, 19);
    shirt.closeSubpath();
    fill_shape(p, shirt, accent);
}

void draw_shape(QPainter& p, ItemCategory category, const QColor& accent)
{
    switch (category) {
    case ItemCategory::Explosive: return draw_explosive(p, accent);
    case ItemCategory::Ammunition: return draw_ammunition(p, accent);
    case ItemCategory::Weapon: return draw_weapon(p, accent);
    case ItemCategory::Tool: return draw_tool(p, accent);
    case ItemCategory::Component: return draw_component(p, accent);
    case ItemCategory::Resource: return draw_resource(p, accent);
    case ItemCategory::BuildingPiece: return draw_building_piece(p, accent);
    case ItemCategory::Door: return draw_door(p, accent);
    case ItemCategory::Deployable: return draw_deployable(p, accent);
    case ItemCategory::Medical: return draw_medical(p, accent);
    case ItemCategory::Clothing: return draw_clothing(p, accent);
    }
}

void draw_tile(QPainter& p, const QColor& accent)
{
    const QRectF outer(1, 1, kGrid - 2, kGrid - 2);
    QLinearGradient fill(0, 0, 0, kGrid);
    fill.setColorAt(0, kTileTop);
    fill.setColorAt(1, kTileBottom);
    QColor frame = accent;
    frame.setAlpha(190);
    p.setPen(QPen(frame, 2));
    p.setBrush(fill);
    p.drawRoundedRect(outer, 11, 11);
}

// The badge: dark condensed capitals on a light plate, as large as fits 4 characters.
void draw_badge(QPainter& p, const QString& badge)
{
    QFont font("DejaVu Sans Condensed");
    font.setBold(true);
    font.setStretch(QFont::Condensed);
    constexpr qreal height = 20;
    constexpr qreal padding = 3;
    constexpr qreal widest = 46;  // leaves the pictogram's left half uncovered
    QRectF ink;
    for (int px = 16; px >= 9; --px) {
        font.setPixelSize(px);
        ink = QFontMetricsF(font).tightBoundingRect(badge);
        if (ink.width() + 2 * padding <= widest)
            break;
    }
    const qreal width = std::min(widest, std::max(height, ink.width() + 2 * padding));
    const QRectF plate(kGrid - 2 - width, kGrid - 2 - height, width, height);
    p.setPen(QPen(kTileBottom, 2));
    p.setBrush(QColor("#f8fafc"));
    p.drawRoundedRect(plate, 5, 5);
    const QPointF origin(plate.center().x() - ink.width() / 2 - ink.left(),
                         plate.center().y() - ink.height() / 2 - ink.top());
    QPainterPath text;
    text.addText(origin, font, badge);
    p.setPen(Qt::NoPen);
    p.setBrush(kTileBottom);
    p.drawPath(text);
}

}  // namespace

QImage draw_item_pictogram(ItemCategory category, const QColor& accent, const QString& badge, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kGrid, size / kGrid);
    draw_tile(p, accent);
    draw_shape(p, category, accent);
    if (!badge.isEmpty())
        draw_badge(p, badge);
    p.end();
    return image;
}
