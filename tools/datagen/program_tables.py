"""Figures the program holds itself and applies after loading the files.

The extractor needs them to write files that read right once the program has applied them:
keep each table equal to its C++ twin (named on each).
"""

# calc/builtin_tables.cpp, RAID_COUNT_OVERRIDES: counts put over the raid file, per target.
RAID_COUNT_OVERRIDES = {
    "wood_wall": {"molotov_cocktail": 5, "explosive_5.56": 49, "satchel_charge": 3, "c4": 1,
                  "rocket": 2, "propane_explosive_bomb": 2},
    "stone_wall": {"c4": 2, "explosive_5.56": 185, "satchel_charge": 10, "rocket": 4,
                   "propane_explosive_bomb": 4},
    "metal_wall": {"c4": 4, "explosive_5.56": 400, "satchel_charge": 23, "rocket": 8,
                   "propane_explosive_bomb": 8},
    "armored_wall": {"c4": 8, "explosive_5.56": 799, "beancan_grenade": 223,
                     "satchel_charge": 46, "rocket": 15, "propane_explosive_bomb": 15},
    "wood_door": {"molotov_cocktail": 1, "explosive_5.56": 19, "satchel_charge": 2, "rocket": 1,
                  "c4": 1, "propane_explosive_bomb": 1},
    "wood_double_door": {"molotov_cocktail": 1, "explosive_5.56": 19, "satchel_charge": 2,
                         "rocket": 1, "c4": 1, "propane_explosive_bomb": 1},
    "sheet_metal_door": {"explosive_5.56": 63, "satchel_charge": 4, "rocket": 2, "c4": 1,
                         "propane_explosive_bomb": 2},
    "garage_door": {"explosive_5.56": 150, "c4": 2},
}

# calc/eco_raid.cpp, ECO_RAID_METHODS: the Eoka pistol's shells per target.
EOKA_SHELLS = {"wood_wall": 47, "wood_door": 45, "wood_double_door": 45, "tool_cupboard": 23}

# calc/structure_tables.cpp, RAID_TARGET_DISPLAY_ORDER: the raid file lists these first.
RAID_TARGET_DISPLAY_ORDER = [
    "wood_wall", "stone_wall", "metal_wall", "armored_wall", "wood_door", "wood_double_door",
    "sheet_metal_door", "sheet_metal_double_door", "garage_door", "ladder_hatch", "armored_door",
    "armored_double_door", "tool_cupboard", "high_external_wood_wall",
    "high_external_wooden_gate", "high_external_stone_wall", "high_external_stone_gate",
    "metal_vertical_embrasure", "reinforced_window_bars", "metal_barricade", "auto_turret",
    "wind_turbine", "camper_vehicle_module",
]

# calc/structure_tables.cpp, FIRE_DAMAGEABLE_TARGETS (the canonical keys among them).
FIRE_TARGETS = {"wood_door", "wood_wall", "wood_double_door", "high_external_wood_wall",
                "high_external_wooden_gate"}
