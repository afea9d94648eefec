#include "calc/structure_tables.h"

#include "calc/structures.h"

namespace cw {

const std::vector<std::pair<std::string, std::vector<std::string>>>& STRUCTURE_ALIAS_SETS()
{
    // Single and double sheet-metal doors count as one structure, and so do single and double
    // armored doors; the single and double wooden doors stay apart.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
        {"wood_door", {"wooden_door"}},
        {"wooden_door", {"wood_door"}},
        {"wood_double_door", {"wooden_double_door", "wood_double_door"}},
        {"wooden_double_door", {"wood_double_door", "wooden_double_door"}},
        {"wood_wall", {"wooden_wall"}},
        {"wooden_wall", {"wood_wall"}},
        {"sheet_metal_door", {"sheet_metal_double_door", "sheet_metal_doubledoor"}},
        {"sheet_metal_double_door", {"sheet_metal_door", "sheet_metal_doubledoor"}},
        {"sheet_metal_doubledoor", {"sheet_metal_door", "sheet_metal_double_door"}},
        {"armored_door",
         {"armor_doubledoor", "armor_double_door", "armored_doubledoor", "armored_double_door"}},
        {"armored_double_door",
         {"armored_door", "armor_doubledoor", "armor_double_door", "armored_doubledoor"}},
        {"armored_doubledoor",
         {"armored_door", "armor_doubledoor", "armor_double_door", "armored_double_door"}},
        {"armor_double_door",
         {"armored_door", "armor_doubledoor", "armored_doubledoor", "armored_double_door"}},
        {"armor_doubledoor",
         {"armored_door", "armor_double_door", "armored_doubledoor", "armored_double_door"}},
        {"reinforced_window_bars", {"reinforced_window"}},
        {"metal_vertical_embrasure", {"metal_embrasure"}},
        {"high_external_wood_wall", {"external_wooden_wall"}},
        {"high_external_stone_wall", {"external_stone_wall"}},
        {"high_external_wooden_gate", {"external_wooden_gate"}},
        {"high_external_stone_gate", {"external_stone_gate"}},
        {"camper_vehicle_module", {"camper", "camper_module"}},
    };
    return rows;
}

const std::vector<std::pair<std::string, double>>& fallback_health()
{
    static const std::vector<std::pair<std::string, double>> rows = {
        {"wood_door", 200.0},
        {"wood_double_door", 200.0},
        {"wood_wall", 250.0},
        {"stone_wall", 500.0},
        {"sheet_metal_door", 250.0},
        {"sheet_metal_double_door", 250.0},
        {"garage_door", 600.0},
        {"ladder_hatch", 500.0},
        {"armored_door", 1000.0},
        {"armored_double_door", 1000.0},
        {"metal_wall", 1000.0},
        {"armored_wall", 2000.0},
        {"metal_vertical_embrasure", 500.0},
        {"reinforced_window_bars", 500.0},
        {"high_external_wood_wall", 500.0},
        {"high_external_wooden_gate", 500.0},
        {"high_external_stone_wall", 500.0},
        {"high_external_stone_gate", 500.0},
        {"metal_barricade", 400.0},
        {"auto_turret", 1000.0},
        {"wind_turbine", 500.0},
        {"camper_vehicle_module", 400.0},
        {"strengthened_glass_window", 500.0},
        {"metal_shop_front", 500.0},
        {"chain_link_fence", 500.0},
        {"vending_machine", 500.0},
        {"tool_cupboard", 100.0},
    };
    return rows;
}

const std::vector<std::pair<std::string, std::string>>& CANONICAL_STRUCTURE_ALIASES()
{
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"wooden_wall", "wood_wall"},
        {"external_wooden_wall", "high_external_wood_wall"},
        {"external_stone_wall", "high_external_stone_wall"},
        {"external_wooden_gate", "high_external_wooden_gate"},
        {"external_stone_gate", "high_external_stone_gate"},
        {"wooden_door", "wood_door"},
        {"wooden_double_door", "wood_double_door"},
        {"sheet_metal_doubledoor", "sheet_metal_double_door"},
        {"metal_embrasure", "metal_vertical_embrasure"},
        {"reinforced_window", "reinforced_window_bars"},
        {"strengthened_glass_window", "strengthened_glass_window"},
        {"metal_shop_front", "metal_shop_front"},
        {"chain_link_fence", "chain_link_fence"},
        {"vending_machine", "vending_machine"},
    };
    return rows;
}

const std::vector<std::string>& FIRE_RAID_ITEMS()
{
    static const std::vector<std::string> keys = {"molotov_cocktail", "incendiary_rocket",
                                                  "incendiary_pistol_bullet",
                                                  "incendiary_5_56_rifle_ammo"};
    return keys;
}

const std::vector<std::string>& FIRE_DAMAGEABLE_TARGETS()
{
    static const std::vector<std::string> keys = {
        "wood_door",          "wood_wall",          "wooden_door",
        "wooden_wall",        "wood_double_door",   "wooden_double_door",
        "high_external_wood_wall", "high_external_wooden_gate"};
    return keys;
}

const std::vector<std::string>& SOFT_SIDE_TARGETS()
{
    static const std::vector<std::string> keys = {"wood_wall", "metal_wall", "stone_wall",
                                                  "armored_wall"};
    return keys;
}

const std::vector<std::string>& hv_markers()
{
    static const std::vector<std::string> markers = {"high_velocity", "high velocity", "hv rocket",
                                                     "hv_rocket",     "hv_",           ".hv",
                                                     "ammo.rocket.hv"};
    return markers;
}

const std::vector<std::string>& special_markers()
{
    // Mortar shells, like the ballista's and the catapult's ammunition, need a siege weapon.
    static const std::vector<std::string> markers = {
        "40mm_he_grenade",  "40mm he grenade",  "ammo.grenadelauncher.he", "mlrs",
        "homing missile",   "ammo.rocket.mlrs", "ammo.rocket.seeker",      "seeker",
        "ballista",         "catapult",         "cannon",                  "mortar"};
    return markers;
}

const std::vector<std::string>& STRUCTURE_DAMAGE_WORDS()
{
    static const std::vector<std::string> words = {"wall",   "door", "window", "turret",
                                                   "gate",   "embrasure", "hatch"};
    return words;
}

const std::vector<std::string>& RAID_TARGET_DISPLAY_ORDER()
{
    static const std::vector<std::string> keys = {
        "wood_wall",          "stone_wall",
        "metal_wall",         "armored_wall",
        "wood_door",          "wood_double_door",
        "sheet_metal_door",   "sheet_metal_double_door",
        "garage_door",        "ladder_hatch",
        "armored_door",       "armored_double_door",
        "tool_cupboard",      "high_external_wood_wall",
        "high_external_wooden_gate", "high_external_stone_wall",
        "high_external_stone_gate",  "metal_vertical_embrasure",
        "reinforced_window_bars",    "metal_barricade",
        "auto_turret",        "wind_turbine",
        "camper_vehicle_module"};
    return keys;
}

}  // namespace cw
