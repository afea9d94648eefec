#include "app/brand_image_cache.h"

#include "app/window_painter.h"

namespace cw {

const QPixmap& BrandImageCache::cover(const QPixmap& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty()) {
        // Drop the old copy so a removed image does not keep its memory.
        scaled_ = QPixmap();
        source_key_ = 0;
        size_ = QSize();
        return scaled_;
    }
    if (image.cacheKey() != source_key_ || size != size_) {
        scaled_ = scale_to_cover(image, size);
        source_key_ = image.cacheKey();
        size_ = size;
        ++scale_count_;
    }
    return scaled_;
}

}  // namespace cw
