#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

namespace cw {

// Paints a window whose look is a background that rarely changes (a rounded fill, the brand
// image, faint inner lines) under a border whose colour moves with the RGB hue.
//
// The background is painted once per size and key into an image at the device's resolution.
// The border's coverage is painted once per size. The band along the edges that holds the
// border is kept as four small images of finished pixels (background with the border blended
// over it), and a change of colour re-blends only the border's own pixels in them. A repaint
// copies pixels rectangle by rectangle: an RGB step repaints the band alone, touching little
// memory, and neither rasterises nor clips a path, nor lets Qt split its fills over threads.
// Where the painter's pixels lie in memory, the copies are written straight into them: an
// RGB step's band is a hundred small rectangles, and Qt sets up a clip and a blend for each.
//
// The layers are the window's bottom: they replace the pixels beneath rather than blend over
// them. A translucent window's repaint starts from pixels the window system has just
// cleared, where blending would give the same pixels at the cost of reading them; a copy
// is a plain row copy. The pixels are exactly those of painting directly on the cleared
// window: each border pixel is blended the way Qt blends a solid pen of that coverage. The
// border must be painted last in the direct form (or touch nothing painted after it).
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

    // The band along the edges that holds every pixel of the border (strips as deep as the
    // straight edges need, squares at the corners as deep as their curves reach): what an RGB
    // step repaints.
    QRegion ring(const QSize& size, qreal device_pixel_ratio, const Painters& painters);

    // Paints `region` of a window of `size`, replacing what is beneath. `key` names
    // everything the background depends on besides the size; a new key paints the
    // background anew.
    void paint(QPainter& painter, const QRegion& region, const QSize& size, qreal device_pixel_ratio,
               const Key& key, const Painters& painters, const QColor& border_color);

    // How many times the background was painted anew; lets tests see that repaints reuse it.
    int background_renders() const { return background_renders_; }

    // Tests compare the pixels written straight into memory with Qt's own blending of the
    // same images by switching the former off for these layers.
    void set_direct_writes_enabled(bool enabled) { direct_writes_enabled_ = enabled; }

private:
    // The border's pixels in a band: most lie where it covers fully, in runs along its rows,
    // and take its colour alone; the rest, along its edges, blend it over the background.
    struct CoveredRun {
        int offset;  // in its band's pixels
        int length;
    };
    struct EdgePixel {
        int offset;
        uint coverage;    // 1..254
        QRgb background;  // the pixel beneath
    };
    struct Band {
        QRect device_rect;
        QImage pixels;  // finished: background with the border over it
        std::vector<CoveredRun> covered;
        std::vector<EdgePixel> edge;
    };

    // The image a painter writes into when its pixels lie in memory (Qt's raster backing
    // stores, QImage, QPixmap), where its device pixel (0, 0) of the widget lands, and the
    // device pixels it may touch; nothing when Qt's painting could not be matched there.
    struct RasterTarget {
        QImage* image;
        QPoint offset;
        QRegion allowed;
    };
    std::optional<RasterTarget> raster_target(QPainter& painter, qreal device_pixel_ratio) const;
    // Copies the kept pixels of `region` straight into the target.
    void paint_into(const RasterTarget& target, const QRegion& region, qreal device_pixel_ratio) const;
    // The copies from the kept images that repaint `target` (device pixels): each part of
    // it, its source image and where that image's (0, 0) lies.
    template <typename Copy>
    void for_each_copy(const QRect& target, Copy&& copy) const;

    void prepare_shape(const QSize& size, qreal device_pixel_ratio, const Painters& painters);
    void prepare_background(const Key& key, const Painters& painters);
    void tint(const QColor& color);

    QSize size_;
    qreal ratio_ = 0;
    bool shaped_ = false;
    QRegion ring_;  // logical pixels
    std::vector<Band> bands_;
    QRegion band_region_;  // device pixels

    Key key_;
    bool has_background_ = false;
    QImage background_;  // device pixels, ratio 1 for copying
    int background_renders_ = 0;

    QRgb tint_ = 0;
    bool tinted_ = false;

    bool direct_writes_enabled_ = true;
};

}  // namespace cw
