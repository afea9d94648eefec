#include "style/border_layers.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace cw {
namespace {

// Qt's multiplication of a premultiplied pixel by a fraction a/255, channel by channel,
// rounded the way its blends round it.
QRgb byte_mul(QRgb pixel, uint a)
{
    uint low = (pixel & 0x00ff00ff) * a;
    low = ((low + ((low >> 8) & 0x00ff00ff) + 0x00800080) >> 8) & 0x00ff00ff;
    uint high = ((pixel >> 8) & 0x00ff00ff) * a;
    high = (high + ((high >> 8) & 0x00ff00ff) + 0x00800080) & 0xff00ff00;
    return high | low;
}

// A premultiplied colour of the given coverage over a pixel, as Qt's solid fills blend it.
QRgb blend_over(QRgb color, uint coverage, QRgb beneath)
{
    const QRgb source = byte_mul(color, coverage);
    return source + byte_mul(beneath, 255 - qAlpha(source));
}

QImage transparent_image(const QSize& size, qreal device_pixel_ratio)
{
    QImage image(size * device_pixel_ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(device_pixel_ratio);
    image.fill(Qt::transparent);
    return image;
}

// The device pixels Qt repaints for a rectangle of logical pixels.
QRect device_rect(const QRect& logical, qreal ratio)
{
    if (ratio == 1.0)
        return logical;
    const int left = static_cast<int>(std::floor(logical.left() * ratio));
    const int top = static_cast<int>(std::floor(logical.top() * ratio));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRegion frame(const QRect& rect, int thickness)
{
    return QRegion(rect).subtracted(QRegion(rect.adjusted(thickness, thickness, -thickness, -thickness)));
}

}  // namespace

QRegion BorderLayers::ring(const QSize& size, qreal device_pixel_ratio, const Painters& painters)
{
    if (size.isEmpty())
        return {};
    prepare_shape(size, device_pixel_ratio, painters);
    return frame(QRect(QPoint(0, 0), size), ring_thickness_);
}

void BorderLayers::prepare_shape(const QSize& size, qreal device_pixel_ratio, const Painters& painters)
{
    if (shaped_ && size == size_ && device_pixel_ratio == ratio_)
        return;
    shaped_ = true;
    size_ = size;
    ratio_ = device_pixel_ratio;
    has_background_ = false;
    bands_.clear();

    // Opaque white over transparent leaves each pixel's coverage in every channel.
    coverage_ = transparent_image(size, device_pixel_ratio);
    {
        QPainter painter(&coverage_);
        painters.border(painter, QRect(QPoint(0, 0), size), QColor(255, 255, 255));
    }
    const int width = coverage_.width();
    const int height = coverage_.height();
    int deepest = -1;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage_.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(line[x]))
                deepest = std::max(deepest, std::min({x, y, width - 1 - x, height - 1 - y}));
        }
    }
    ring_thickness_ = std::min({static_cast<int>(std::ceil((deepest + 1) / device_pixel_ratio)),
                                (size.width() + 1) / 2, (size.height() + 1) / 2});
    band_thickness_ = std::min({static_cast<int>(std::ceil(ring_thickness_ * device_pixel_ratio)),
                                (width + 1) / 2, (height + 1) / 2});

    const int t = band_thickness_;
    const QRect candidates[] = {QRect(0, 0, width, t), QRect(0, height - t, width, t), QRect(0, t, t, height - 2 * t),
                                QRect(width - t, t, t, height - 2 * t)};
    for (const QRect& rect : candidates) {
        if (!rect.isEmpty())
            bands_.push_back(Band{rect, QImage(), {}});
    }
}

void BorderLayers::prepare_background(const Key& key, const Painters& painters)
{
    if (has_background_ && key == key_)
        return;
    key_ = key;
    has_background_ = true;
    tinted_ = false;
    ++background_renders_;
    background_ = transparent_image(size_, ratio_);
    {
        QPainter painter(&background_);
        painters.background(painter, QRect(QPoint(0, 0), size_));
    }
    background_.setDevicePixelRatio(1.0);  // copied pixel for pixel from here on

    for (Band& band : bands_) {
        band.pixels = background_.copy(band.device_rect);
        band.border.clear();
        const int width = band.device_rect.width();
        for (int y = 0; y < band.device_rect.height(); ++y) {
            const int device_y = band.device_rect.top() + y;
            const auto* coverage = reinterpret_cast<const QRgb*>(coverage_.constScanLine(device_y));
            const auto* beneath = reinterpret_cast<const QRgb*>(background_.constScanLine(device_y));
            for (int x = 0; x < width; ++x) {
                const int device_x = band.device_rect.left() + x;
                if (const uint covered = qAlpha(coverage[device_x]))
                    band.border.push_back({y * width + x, covered, beneath[device_x]});
            }
        }
    }
}

void BorderLayers::tint(const QColor& color)
{
    const QRgb premultiplied = qPremultiply(color.rgba());
    if (tinted_ && premultiplied == tint_)
        return;
    tint_ = premultiplied;
    tinted_ = true;
    for (Band& band : bands_) {
        auto* pixels = reinterpret_cast<QRgb*>(band.pixels.bits());
        for (const BorderPixel& pixel : band.border)
            pixels[pixel.offset] = blend_over(premultiplied, pixel.coverage, pixel.background);
    }
}

void BorderLayers::paint(QPainter& painter, const QRegion& region, const QSize& size, qreal device_pixel_ratio,
                         const Key& key, const Painters& painters, const QColor& border_color)
{
    if (size.isEmpty())
        return;
    prepare_shape(size, device_pixel_ratio, painters);
    prepare_background(key, painters);
    tint(border_color);

    painter.save();
    // Device pixels from here on, so each copy lands pixel for pixel at any ratio.
    if (device_pixel_ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1.0 / device_pixel_ratio, 1.0 / device_pixel_ratio));
    QRegion band_region;
    for (const Band& band : bands_)
        band_region += band.device_rect;
    // One rectangle at a time keeps Qt on its plain image blend (no span clipping).
    const auto copy = [&painter](const QRect& target, const QImage& source, const QPoint& source_origin) {
        painter.setClipRect(target);
        painter.drawImage(target.topLeft(), source, target.translated(-source_origin));
    };
    for (const QRect& logical : region) {
        const QRect target = device_rect(logical, device_pixel_ratio);
        for (const Band& band : bands_) {
            const QRect part = target.intersected(band.device_rect);
            if (!part.isEmpty())
                copy(part, band.pixels, band.device_rect.topLeft());
        }
        for (const QRect& inside : QRegion(target).subtracted(band_region))
            copy(inside, background_, QPoint(0, 0));
    }
    painter.restore();
}

}  // namespace cw
