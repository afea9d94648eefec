#include "overlays/image_decoding.h"

#include <QFileInfo>
#include <QImageReader>

namespace cw {
namespace {

// A 4096 × 4096 image at 16 bits a channel needs 128 MiB; the decoders may not allocate more.
constexpr int allocation_limit_mib = 160;
// No sane crosshair file comes near this; a larger one is refused before any reading.
constexpr qint64 max_file_bytes = 128LL * 1024 * 1024;

bool within_bounds(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= max_user_image_edge &&
           size.height() <= max_user_image_edge;
}

}  // namespace

QImage decode_user_image(const QString& path)
{
    // Regular files only: a FIFO or a device could block or never end.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > max_file_bytes)
        return {};

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(allocation_limit_mib);
    if (!reader.canRead())
        return {};
    // The header's claim is checked before a single pixel is allocated. Formats that cannot
    // tell their size up front are still held by the allocation limit and checked below.
    const QSize announced = reader.size();
    if (announced.isValid() && !within_bounds(announced))
        return {};

    QImage image = reader.read();
    if (image.isNull() || !within_bounds(image.size()))
        return {};
    return image;
}

}  // namespace cw
