#pragma once

#include <QImage>

// The window's brand image: dark and low in contrast, so text stays readable over it at every
// theme and opacity.
QImage draw_background(int width, int height);
