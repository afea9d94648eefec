#pragma once

#include <QColor>
#include <QString>

// What an item's icon shows: one pictogram per category, filled with the item's accent.
enum class ItemCategory {
    Explosive,
    Ammunition,
    Weapon,
    Tool,
    Component,
    Resource,
    BuildingPiece,
    Door,
    Deployable,
    Medical,
    Clothing,
};

// The category of an item, from its `type` in the items file and, for structures, its key.
ItemCategory category_of(const QString& type, const QString& key);

// The item's own colour: the material of a building piece or door, a colour named by the key
// (incendiary, high velocity, sulfur, metal, wood, ...), else the category's colour.
QColor accent_of(ItemCategory category, const QString& key);
