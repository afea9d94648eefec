#include "brand_images.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>

namespace {

void soft_glow(QPainter& p, QPointF centre, qreal radius, QColor colour)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0, colour);
    colour.setAlpha(0);
    glow.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
}

// A faint crosshair ring: the program's mark, barely above the background.
void emblem(QPainter& p, QPointF centre, qreal radius)
{
    const QColor ink(255, 150, 80, 14);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, radius * 0.035));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(ink, radius * 0.02));
    p.drawEllipse(centre, radius * 0.62, radius * 0.62);
    p.setPen(QPen(ink, radius * 0.03, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * M_PI / 2;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(centre + dir * radius * 0.30, centre + dir * radius * 1.18);
    }
}

}  // namespace

QImage draw_background(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width;
    const qreal h = height;

    QLinearGradient base(0, 0, w * 0.3, h);
    base.setColorAt(0, QColor("#0c1017"));
    base.setColorAt(0.55, QColor("#0f0f14"));
    base.setColorAt(1, QColor("#160d0a"));
    p.fillRect(image.rect(), base);

    soft_glow(p, {w * 0.5, h * 1.05}, h * 0.85, QColor(234, 88, 12, 46));
    soft_glow(p, {w * 0.15, h * 0.95}, h * 0.45, QColor(185, 28, 28, 26));
    soft_glow(p, {w * 0.85, h * 0.1}, h * 0.55, QColor(56, 120, 190, 16));

    emblem(p, {w * 0.5, h * 0.47}, h * 0.30);

    // Embers drift up from the glow: many near the bottom, few near the top. A fixed seed keeps
    // the picture the same on every run.
    QRandomGenerator random(0x43494e44);
    for (int i = 0; i < 170; ++i) {
        const qreal y = h * (1.0 - std::pow(random.generateDouble(), 1.8));
        const qreal x = w * random.generateDouble();
        const qreal r = 1.5 + 5.0 * std::pow(random.generateDouble(), 2.5);
        const int alpha = static_cast<int>(30 + 90 * random.generateDouble() * (y / h));
        const QColor ember = random.generateDouble() < 0.7 ? QColor(255, 150, 60, alpha)
                                                           : QColor(255, 210, 120, alpha);
        soft_glow(p, {x, y}, r * 2.6, ember);
    }

    // Vignette, so the edges fall away under the window's border.
    QRadialGradient vignette(QPointF(w / 2, h / 2), std::hypot(w, h) / 2);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.setPen(Qt::NoPen);
    p.setBrush(vignette);
    p.drawRect(image.rect());
    p.end();
    return image;
}
