#pragma once

#include <QImage>
#include <QString>

// One item icon: a rounded tile in the colour of the item's kind with a short label.
struct TileStyle {
    QColor top;      // fill at the top edge
    QColor bottom;   // fill at the bottom edge
    QColor border;   // 2 px inner frame, lighter than the fill so the tile stands off dark themes
};

// The colours for an item of the given type (from the items file) and key.
TileStyle tile_style_for(const QString& type, const QString& key);

// Draws a square icon of `size` pixels with `label` (1 to 4 characters) centred on it.
QImage draw_item_tile(const TileStyle& style, const QString& label, int size);
