#include "style/border_layers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <QPaintEngine>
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

// A premultiplied source over a pixel, as Qt's solid fills and image blends combine them.
QRgb blend_over(QRgb source, QRgb beneath)
{
    return source + byte_mul(beneath, 255 - qAlpha(source));
}

void prefetch_for_writing(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address, 1);
#else
    (void)address;
#endif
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
    return ring_;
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
    QImage coverage = transparent_image(size, device_pixel_ratio);
    {
        QPainter painter(&coverage);
        painters.border(painter, QRect(QPoint(0, 0), size), QColor(255, 255, 255));
    }
    // How deep the border reaches: along the straight edges (measured at their middles),
    // and at its deepest, along the corners' curves; and how far along the edges from a
    // corner it is deeper than along the straight edges.
    const int width = coverage.width();
    const int height = coverage.height();
    const auto covered = [&coverage](int x, int y) { return qAlpha(coverage.pixel(x, y)) != 0; };
    int edge_depth = 0;
    for (int y = 0; y < height / 2; ++y) {
        if (covered(width / 2, y) || covered(width / 2, height - 1 - y))
            edge_depth = y + 1;
    }
    for (int x = 0; x < width / 2; ++x) {
        if (covered(x, height / 2) || covered(width - 1 - x, height / 2))
            edge_depth = std::max(edge_depth, x + 1);
    }
    int corner_depth = edge_depth;
    int corner_length = 0;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (!qAlpha(line[x]))
                continue;
            const int across = std::min(x, width - 1 - x);
            const int down = std::min(y, height - 1 - y);
            const int depth = std::min(across, down);
            if (depth < edge_depth)
                continue;
            corner_depth = std::max(corner_depth, depth + 1);
            corner_length = std::max(corner_length, std::max(across, down) + 1);
        }
    }

    // The ring in logical pixels: strips along the edges, and at each corner two boxes, one
    // along either edge, as deep as the curve reaches.
    const auto logical = [device_pixel_ratio](int device) { return static_cast<int>(std::ceil(device / device_pixel_ratio)); };
    const int half = std::min((size.width() + 1) / 2, (size.height() + 1) / 2);
    const int edge = std::min(half, logical(edge_depth));
    const int deep = std::min(half, logical(corner_depth));
    const int length = std::min(half, logical(corner_length));
    const QRect all(QPoint(0, 0), size);
    ring_ = frame(all, edge);
    if (length > 0) {
        const int right = all.right() + 1;
        const int bottom = all.bottom() + 1;
        for (const QRect& box : {QRect(0, 0, length, deep), QRect(0, 0, deep, length), QRect(right - length, 0, length, deep),
                                 QRect(right - deep, 0, deep, length), QRect(0, bottom - deep, length, deep),
                                 QRect(0, bottom - length, deep, length), QRect(right - length, bottom - deep, length, deep),
                                 QRect(right - deep, bottom - length, deep, length)})
            ring_ += box;
    }

    // The same in device pixels, as disjoint rectangles: each holds finished pixels.
    band_region_ = QRegion();
    for (const QRect& rect : ring_)
        band_region_ += device_rect(rect, device_pixel_ratio);
    band_region_ &= QRect(0, 0, width, height);
    for (const QRect& rect : band_region_) {
        Band band{rect, QImage(), {}, {}};
        for (int y = 0; y < rect.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(coverage.constScanLine(rect.top() + y));
            for (int x = 0; x < rect.width(); ++x) {
                const uint covered_by = qAlpha(line[rect.left() + x]);
                const int offset = y * rect.width() + x;
                if (covered_by == 255) {
                    if (!band.covered.empty() && band.covered.back().offset + band.covered.back().length == offset)
                        ++band.covered.back().length;
                    else
                        band.covered.push_back({offset, 1});
                } else if (covered_by != 0) {
                    band.edge.push_back({offset, covered_by, 0});
                }
            }
        }
        bands_.push_back(std::move(band));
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
        const auto* beneath = reinterpret_cast<const QRgb*>(band.pixels.constBits());
        for (EdgePixel& pixel : band.edge)
            pixel.background = beneath[pixel.offset];
    }
}

void BorderLayers::tint(const QColor& color)
{
    const QRgb premultiplied = qPremultiply(color.rgba());
    if (tinted_ && premultiplied == tint_)
        return;
    tint_ = premultiplied;
    tinted_ = true;
    // The colour at each coverage, once per colour rather than once per pixel.
    QRgb at_coverage[256];
    for (uint coverage = 0; coverage < 256; ++coverage)
        at_coverage[coverage] = byte_mul(premultiplied, coverage);
    // An opaque source replaces what is beneath, as the blend would.
    const auto over = [](QRgb source, QRgb beneath) { return qAlpha(source) == 255 ? source : blend_over(source, beneath); };
    for (Band& band : bands_) {
        auto* pixels = reinterpret_cast<QRgb*>(band.pixels.bits());
        if (qAlpha(premultiplied) == 255) {
            for (const CoveredRun& run : band.covered)
                std::fill_n(pixels + run.offset, run.length, premultiplied);
        } else {
            // A translucent colour lets the background through even where it covers fully.
            const int width = band.device_rect.width();
            for (const CoveredRun& run : band.covered) {
                for (int offset = run.offset; offset < run.offset + run.length; ++offset) {
                    const QPoint at = band.device_rect.topLeft() + QPoint(offset % width, offset / width);
                    pixels[offset] = over(premultiplied, background_.pixel(at));
                }
            }
        }
        for (const EdgePixel& pixel : band.edge)
            pixels[pixel.offset] = over(at_coverage[pixel.coverage], pixel.background);
    }
}

template <typename Copy>
void BorderLayers::for_each_copy(const QRect& target, Copy&& copy) const
{
    bool within_one_band = false;
    for (const Band& band : bands_) {
        const QRect part = target.intersected(band.device_rect);
        if (!part.isEmpty())
            copy(part, band.pixels, band.device_rect.topLeft());
        within_one_band = within_one_band || part == target;
    }
    if (within_one_band)  // an RGB step's rectangles: nothing of the inside to copy
        return;
    for (const QRect& inside : QRegion(target).subtracted(band_region_))
        copy(inside, background_, QPoint(0, 0));
}

void BorderLayers::paint(QPainter& painter, const QRegion& region, const QSize& size, qreal device_pixel_ratio,
                         const Key& key, const Painters& painters, const QColor& border_color)
{
    if (size.isEmpty())
        return;
    prepare_shape(size, device_pixel_ratio, painters);
    prepare_background(key, painters);
    tint(border_color);

    if (const std::optional<RasterTarget> target = raster_target(painter, device_pixel_ratio)) {
        paint_into(*target, region, device_pixel_ratio);
        return;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Device pixels from here on, so each copy lands pixel for pixel at any ratio.
    if (device_pixel_ratio != 1.0)
        painter.setWorldTransform(QTransform::fromScale(1.0 / device_pixel_ratio, 1.0 / device_pixel_ratio), true);
    // One rectangle at a time keeps Qt on its plain image blend (no span clipping).
    const auto copy = [&painter](const QRect& target, const QImage& source, const QPoint& source_origin) {
        painter.setClipRect(target);
        painter.drawImage(target.topLeft(), source, target.translated(-source_origin));
    };
    for (const QRect& logical : region)
        for_each_copy(device_rect(logical, device_pixel_ratio), copy);
    painter.restore();
}

std::optional<BorderLayers::RasterTarget> BorderLayers::raster_target(QPainter& painter, qreal device_pixel_ratio) const
{
    if (!direct_writes_enabled_)
        return std::nullopt;
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    // 32-bit premultiplied pixels (RGB32 is the opaque case of the same layout); a shared
    // image would be copied by bits(), away from the buffer the painter writes.
    const QImage::Format format = image->format();
    if ((format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32) || !image->isDetached())
        return std::nullopt;
    if (painter.opacity() != 1.0 || painter.hasClipping())
        return std::nullopt;
    // The widget's origin must land on a whole device pixel, at the widget's own ratio.
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxScale || transform.m11() != device_pixel_ratio ||
        transform.m22() != device_pixel_ratio || transform.dx() != std::floor(transform.dx()) ||
        transform.dy() != std::floor(transform.dy()))
        return std::nullopt;
    const QPoint offset(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    // The system clip is what the window system asked to repaint, in device pixels.
    const QRegion system_clip = engine->systemClip();
    const QRegion allowed = system_clip.isEmpty() ? QRegion(image->rect()) : system_clip.intersected(image->rect());
    return RasterTarget{image, offset, allowed};
}

void BorderLayers::paint_into(const RasterTarget& target, const QRegion& region, qreal device_pixel_ratio) const
{
    QRegion device_region;
    if (device_pixel_ratio == 1.0) {
        device_region = region;
    } else {
        for (const QRect& logical : region)
            device_region += device_rect(logical, device_pixel_ratio);
    }
    const QRegion placed = device_region.translated(target.offset).intersected(target.allowed);
    QImage& image = *target.image;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The window system's memory is cold between steps, and a band's rows lie far apart in
    // it: asking for all of them first lets their fetches overlap rather than queue.
    for (const QRect& rect : placed)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            prefetch_for_writing(bits + y * stride + rect.left() * 4);
    for (const QRect& rect : placed) {
        for_each_copy(rect.translated(-target.offset), [&](const QRect& part, const QImage& source, const QPoint& origin) {
            const QPoint from = part.topLeft() - origin;
            const size_t row_bytes = static_cast<size_t>(part.width()) * sizeof(QRgb);
            for (int row = 0; row < part.height(); ++row) {
                const uchar* source_line = source.constScanLine(from.y() + row) + from.x() * sizeof(QRgb);
                uchar* line = bits + (part.top() + target.offset.y() + row) * stride +
                              (part.left() + target.offset.x()) * sizeof(QRgb);
                std::memcpy(line, source_line, row_bytes);
            }
        });
    }
}

}  // namespace cw
