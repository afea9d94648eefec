#pragma once

#include <QPixmap>
#include <QSize>

namespace cw {

// Keeps the brand image scaled to cover the window's fill rectangle, so repaints (every
// RGB border step) draw a ready copy instead of rescaling. The copy is renewed only when
// the image or the size changes; it holds exactly the pixels a fresh scale would give.
class BrandImageCache {
public:
    // The image scaled to cover `size`, or a null pixmap for a null image or an empty size.
    const QPixmap& cover(const QPixmap& image, const QSize& size);

    // How many times an image was scaled; lets tests see that repaints reuse the copy.
    int scale_count() const { return scale_count_; }

private:
    qint64 source_key_ = 0;
    QSize size_;
    QPixmap scaled_;
    int scale_count_ = 0;
};

}  // namespace cw
