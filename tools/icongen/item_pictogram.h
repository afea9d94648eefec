#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "item_category.h"

// Draws a square icon of `size` pixels: the category's pictogram in `accent` on a dark rounded
// tile, with `badge` (empty for none, else 1 to 4 characters) in a small plate at the bottom
// right, for items that share their pictogram and accent with another.
QImage draw_item_pictogram(ItemCategory category, const QColor& accent, const QString& badge, int size);
