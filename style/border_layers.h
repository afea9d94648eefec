#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QSize>

class QPainter;

namespace cw {

// Paints a window whose look is a background that rarely changes (a rounded fill, the brand
// image, faint inner lines) under a border whose colour moves with the RGB hue. Both come
// from images kept at the device's resolution: the background painted once per size and
// key, the border's coverage painted once per size and tinted per colour. A repaint copies
// those pixels rectangle by rectangle, so an RGB step neither rasterises nor clips a path,
// and each copy stays a plain blend that Qt does not split over its thread pool.
//
// The pixels are exactly those of painting directly: the background lands on the cleared
// window, where blending over transparent pixels leaves the source as it is, and each
// border pixel is the colour scaled by its coverage, blended the way Qt blends a solid pen.
// The border must be painted last in the direct form (or touch nothing painted after it).
class BorderLayers {
public:
    using Key = std::vector<qint64>;

    // How the window paints itself directly, in two parts: everything but the border, and
    // the border alone in the colour it is given. Both get the window's rectangle; the
    // border's shape must depend on the size alone.
    struct Painters {
        std::function<void(QPainter&, const QRect&)> background;
        std::function<void(QPainter&, const QRect&, const QColor&)> border;
    };

    // The band along the edges that holds every pixel of the border, as thin as the border
    // allows: what an RGB step repaints.
    QRegion ring(const QSize& size, qreal device_pixel_ratio, const Painters& painters);

    // Paints `region` of a window of `size`. `key` names everything the background depends
    // on besides the size; a new key paints the background anew.
    void paint(QPainter& painter, const QRegion& region, const QSize& size, qreal device_pixel_ratio,
               const Key& key, const Painters& painters, const QColor& border_color);

    // How many times the background was painted anew; lets tests see that repaints reuse it.
    int background_renders() const { return background_renders_; }

private:
    void prepare_background(const QSize& size, qreal device_pixel_ratio, const Key& key, const Painters& painters);
    void prepare_border_shape(const QSize& size, qreal device_pixel_ratio, const Painters& painters);
    QRegion ring_of_prepared_shape() const;
    void tint_border(const QColor& color);

    QSize background_size_;
    qreal background_ratio_ = 0;
    Key background_key_;
    QImage background_;
    bool has_background_ = false;
    int background_renders_ = 0;

    QSize border_size_;
    qreal border_ratio_ = 0;
    std::vector<std::pair<int, uchar>> coverage_;  // pixel index, coverage of every border pixel
    int ring_thickness_ = 0;                       // in logical pixels
    QImage border_;
    QRgb border_tint_ = 0;
    bool border_tinted_ = false;
};

}  // namespace cw
