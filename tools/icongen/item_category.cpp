#include "item_category.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

// Whether the key holds `words` ("high_quality_metal") as whole words between underscores:
// "rock" is not found in "rocket".
bool has_words(const QString& key, const QString& words)
{
    return ('_' + key + '_').contains('_' + words + '_');
}

// Words of a structure's key that make it a part of the building itself rather than
// something placed in it.
const QStringList& building_piece_words()
{
    static const QStringList words = {"wall",   "floor",  "foundation", "roof",  "ramp",
                                      "stairs", "steps",  "doorway",    "frame", "window",
                                      "bars",   "embrasure", "shutters", "fence", "netting",
                                      "grill"};
    return words;
}

bool is_door(const QString& key)
{
    return has_words(key, "door") || has_words(key, "gate") || has_words(key, "hatch") ||
           has_words(key, "shop_front");
}

bool is_building_piece(const QString& key)
{
    for (const QString& word : building_piece_words())
        if (has_words(key, word))
            return true;
    return false;
}

// Building pieces and doors take the colour of their grade or material.
QColor material_colour(const QString& key)
{
    static const std::vector<std::pair<QString, QColor>> materials = {
        {"armored", QColor("#e2b542")},    {"armoured", QColor("#e2b542")},
        {"twig", QColor("#a3b35c")},       {"ice", QColor("#a5f3fc")},
        {"glass", QColor("#7dd3fc")},      {"wood", QColor("#c27c2c")},
        {"wooden", QColor("#c27c2c")},     {"stone", QColor("#b4aca6")},
        {"metal", QColor("#8fa3bf")},      {"garage", QColor("#8fa3bf")},
        {"prison", QColor("#8fa3bf")},     {"chain", QColor("#8fa3bf")},
        {"hatch", QColor("#8fa3bf")},      {"grill", QColor("#8fa3bf")},
        {"reinforced", QColor("#8fa3bf")},
    };
    for (const auto& [word, colour] : materials)
        if (has_words(key, word))
            return colour;
    return QColor("#d6c7a1");  // rope netting and anything else
}

// Colours a key's words name, checked in this order: "high_quality_metal" before "metal".
QColor named_colour(const QString& key)
{
    static const std::vector<std::pair<QString, QColor>> names = {
        {"incendiary", QColor("#ff6a1a")},
        {"fire", QColor("#ff6a1a")},
        {"flame", QColor("#ff6a1a")},
        {"molotov", QColor("#ff6a1a")},
        {"hv", QColor("#38bdf8")},
        {"high_velocity", QColor("#38bdf8")},
        {"high_quality_metal", QColor("#60a5fa")},
        {"explosive", QColor("#ef4444")},
        {"smoke", QColor("#cbd5e1")},
        {"explosives", QColor("#ef4444")},
        {"oil", QColor("#c2670a")},
        {"fuel", QColor("#fb7185")},
        {"scrap", QColor("#fdba74")},
        {"fat", QColor("#fef3c7")},
        {"charcoal", QColor("#8a7f76")},
        {"sulfur", QColor("#facc15")},
        {"hazmat", QColor("#facc15")},
        {"bone", QColor("#e7e5e4")},
        {"metal", QColor("#94a3b8")},
        {"road_sign", QColor("#94a3b8")},
        {"wood", QColor("#c27c2c")},
        {"wooden", QColor("#c27c2c")},
        {"stone", QColor("#b4aca6")},
        {"rock", QColor("#b4aca6")},
        {"hide", QColor("#d6b98c")},
        {"burlap", QColor("#d6b98c")},
        {"cloth", QColor("#d6b98c")},
        {"leather", QColor("#d6b98c")},
    };
    for (const auto& [word, colour] : names)
        if (has_words(key, word))
            return colour;
    return {};
}

QColor category_colour(ItemCategory category)
{
    switch (category) {
    case ItemCategory::Explosive: return QColor("#ef4444");
    case ItemCategory::Ammunition: return QColor("#f59e0b");
    case ItemCategory::Weapon: return QColor("#a78bfa");
    case ItemCategory::Tool: return QColor("#22d3ee");
    case ItemCategory::Component: return QColor("#2dd4bf");
    case ItemCategory::Resource: return QColor("#4ade80");
    case ItemCategory::BuildingPiece:
    case ItemCategory::Door: return QColor("#8fa3bf");
    case ItemCategory::Deployable: return QColor("#f0a04b");
    case ItemCategory::Medical: return QColor("#f43f5e");
    case ItemCategory::Clothing: return QColor("#f472b6");
    }
    return QColor("#8fa3bf");
}

}  // namespace

ItemCategory category_of(const QString& type, const QString& key)
{
    if (type == "explosive")
        return ItemCategory::Explosive;
    if (type == "ammo")
        return ItemCategory::Ammunition;
    if (type == "weapon")
        return ItemCategory::Weapon;
    if (type == "tool")
        return ItemCategory::Tool;
    if (type == "component")
        return ItemCategory::Component;
    if (type == "resource")
        return ItemCategory::Resource;
    if (type == "medical")
        return ItemCategory::Medical;
    if (type == "attire")
        return ItemCategory::Clothing;
    if (type == "structure") {
        if (is_door(key))
            return ItemCategory::Door;
        if (is_building_piece(key))
            return ItemCategory::BuildingPiece;
    }
    // Placed things: the remaining structures, traps, locks, ladders and other items.
    return ItemCategory::Deployable;
}

QColor accent_of(ItemCategory category, const QString& key)
{
    if (category == ItemCategory::BuildingPiece || category == ItemCategory::Door)
        return material_colour(key);
    const QColor named = named_colour(key);
    return named.isValid() ? named : category_colour(category);
}
