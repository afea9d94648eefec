#pragma once

#include <QImage>
#include <QString>

namespace cw {

// Largest edge accepted for an image the user picks. A crosshair is drawn at most 256 pixels
// wide, so anything bigger is either a mistake or a file built to exhaust memory.
inline constexpr int max_user_image_edge = 4096;

// Decodes an image file the user chose, whatever it holds: a file that is not a regular file,
// is not an image, is truncated or corrupt, or announces dimensions beyond
// max_user_image_edge gives a null image. Never allocates more than a bounded amount.
QImage decode_user_image(const QString& path);

}  // namespace cw
