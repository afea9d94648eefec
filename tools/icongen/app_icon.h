#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// The application icon, also the header emblem: an ember inside a crosshair ring on a dark
// disc, bold enough to read at 16 px. The SVG document is its one description; every
// picture of it is rendered from that document.
QByteArray app_icon_svg();
QImage render_app_icon(int size);

// A Windows .ico holding the pictures, each stored as PNG (Windows Vista and later read
// those; a 256 px picture has no other form).
QByteArray ico_file(const std::vector<QImage>& pictures);
