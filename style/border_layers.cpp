#include "style/border_layers.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace cw {
namespace {

// Qt's multiplication of a premultiplied pixel by a coverage (0..255), channel by channel,
// rounded the way its solid fills round it.
QRgb scale_by_coverage(QRgb pixel, uint coverage)
{
    uint low = (pixel & 0x00ff00ff) * coverage;
    low = ((low + ((low >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
    uint high = ((pixel >> 8) & 0x00ff00ff) * coverage;
    high = (high + ((high >> 8) & 0x00ff00ff) + 0x00800080) & 0xff00ff00;
    return high | low;
}

QImage transparent_image(const QSize& size, qreal device_pixel_ratio)
{
    QImage image(size * device_pixel_ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(device_pixel_ratio);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

QRegion BorderLayers::ring(const QSize& size, qreal device_pixel_ratio, const Painters& painters)
{
    if (size.isEmpty())
        return {};
    prepare_border_shape(size, device_pixel_ratio, painters);
    return ring_of_prepared_shape();
}

QRegion BorderLayers::ring_of_prepared_shape() const
{
    const int band = std::min({ring_thickness_, border_size_.width(), border_size_.height()});
    const QRect all(QPoint(0, 0), border_size_);
    return QRegion(all).subtracted(QRegion(all.adjusted(band, band, -band, -band)));
}

void BorderLayers::prepare_background(const QSize& size, qreal device_pixel_ratio, const Key& key,
                                      const Painters& painters)
{
    if (has_background_ && size == background_size_ && device_pixel_ratio == background_ratio_ &&
        key == background_key_)
        return;
    background_size_ = size;
    background_ratio_ = device_pixel_ratio;
    background_key_ = key;
    has_background_ = true;
    ++background_renders_;
    background_ = transparent_image(size, device_pixel_ratio);
    QPainter painter(&background_);
    painters.background(painter, QRect(QPoint(0, 0), size));
}

void BorderLayers::prepare_border_shape(const QSize& size, qreal device_pixel_ratio, const Painters& painters)
{
    if (size == border_size_ && device_pixel_ratio == border_ratio_)
        return;
    border_size_ = size;
    border_ratio_ = device_pixel_ratio;
    border_tinted_ = false;
    coverage_.clear();

    // Opaque white over transparent leaves each pixel's coverage in every channel.
    QImage mask = transparent_image(size, device_pixel_ratio);
    {
        QPainter painter(&mask);
        painters.border(painter, QRect(QPoint(0, 0), size), QColor(255, 255, 255));
    }
    const int width = mask.width();
    const int height = mask.height();
    int deepest = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint coverage = qAlpha(line[x]);
            if (coverage == 0)
                continue;
            coverage_.emplace_back(y * width + x, static_cast<uchar>(coverage));
            deepest = std::max(deepest, std::min({x, y, width - 1 - x, height - 1 - y}));
        }
    }
    ring_thickness_ = static_cast<int>(std::ceil((deepest + 1) / device_pixel_ratio));
    border_ = transparent_image(size, device_pixel_ratio);
}

void BorderLayers::tint_border(const QColor& color)
{
    const QRgb tint = qPremultiply(color.rgba());
    if (border_tinted_ && tint == border_tint_)
        return;
    border_tint_ = tint;
    border_tinted_ = true;
    auto* pixels = reinterpret_cast<QRgb*>(border_.bits());
    for (const auto& [index, coverage] : coverage_)
        pixels[index] = scale_by_coverage(tint, coverage);
}

void BorderLayers::paint(QPainter& painter, const QRegion& region, const QSize& size, qreal device_pixel_ratio,
                         const Key& key, const Painters& painters, const QColor& border_color)
{
    if (size.isEmpty())
        return;
    prepare_background(size, device_pixel_ratio, key, painters);
    prepare_border_shape(size, device_pixel_ratio, painters);
    tint_border(border_color);

    if (device_pixel_ratio != 1.0) {
        // Logical rectangles need not fall on device pixels: copy whole images, clipped by Qt.
        painter.drawImage(QPoint(0, 0), background_);
        painter.drawImage(QPoint(0, 0), border_);
        return;
    }
    // One rectangle at a time keeps Qt on its plain image blend (no span clipping).
    const QRegion ring_region = ring_of_prepared_shape();
    painter.save();
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        painter.drawImage(rect.topLeft(), background_, rect);
        for (const QRect& part : ring_region.intersected(rect)) {
            painter.setClipRect(part);
            painter.drawImage(part.topLeft(), border_, part);
        }
    }
    painter.restore();
}

}  // namespace cw
