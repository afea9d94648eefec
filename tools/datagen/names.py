"""The one table that maps the source's names to the program's keys and display names.

Targets and raid methods of the source's raid table are named by the game's item short names
(deployables) or by building prefab and grade (building blocks). Each is listed here once, under
the key the calculator uses. A display name of None means the item fact sheet's name for that
key (items.csv); a target without a row there is named here.
"""

# Building grades: the source's grade -> (key prefix, display prefix). The keys of the four
# walls the program has always known (wood_wall, stone_wall, metal_wall, armored_wall) follow.
GRADES = {
    "twig": ("twig", "Twig"),
    "wood": ("wood", "Wooden"),
    "stone": ("stone", "Stone"),
    "metal": ("metal", "Sheet Metal"),
    "armored": ("armored", "Armored"),
}

# Building-core prefabs (file name) -> (key suffix, display suffix): "stone" + "floor_frame"
# gives stone_floor_frame, "Stone Floor Frame".
SHAPES = {
    "floor.prefab": ("floor", "Floor"),
    "floor.frame.prefab": ("floor_frame", "Floor Frame"),
    "floor.triangle.prefab": ("triangle_floor", "Triangle Floor"),
    "floor.triangle.frame.prefab": ("triangle_floor_frame", "Triangle Floor Frame"),
    "foundation.prefab": ("foundation", "Foundation"),
    "foundation.triangle.prefab": ("triangle_foundation", "Triangle Foundation"),
    "foundation.steps.prefab": ("foundation_steps", "Foundation Steps"),
    "ramp.prefab": ("ramp", "Ramp"),
    "roof.prefab": ("roof", "Roof"),
    "roof.triangle.prefab": ("triangle_roof", "Triangle Roof"),
    "block.stair.lshape.prefab": ("l_shaped_stairs", "L-Shaped Stairs"),
    "block.stair.ushape.prefab": ("u_shaped_stairs", "U-Shaped Stairs"),
    "block.stair.spiral.prefab": ("spiral_stairs", "Spiral Stairs"),
    "block.stair.spiral.triangle.prefab": ("triangle_spiral_stairs", "Triangle Spiral Stairs"),
    "wall.prefab": ("wall", "Wall"),
    "wall.doorway.prefab": ("doorway", "Doorway"),
    "wall.window.prefab": ("window_wall", "Window Wall"),
    "wall.frame.prefab": ("wall_frame", "Wall Frame"),
    "wall.half.prefab": ("half_wall", "Half Wall"),
    "wall.low.prefab": ("low_wall", "Low Wall"),
}

# The shape whose key stands for its grade: every other block of a grade takes damage as the
# grade's wall does (the source gives one protection per grade), so damage maps name walls only.
GRADE_SHAPE = "wall.prefab"

# Deployables players raid: the source's item short name -> (key, display name or None).
# The source's other deployables (furniture, signs, decorations, vehicles, skins of the doors
# below) are left out.
TARGETS = {
    "door.hinged.wood": ("wood_door", None),
    "door.double.hinged.wood": ("wood_double_door", None),
    "door.hinged.metal": ("sheet_metal_door", None),
    "door.double.hinged.metal": ("sheet_metal_double_door", None),
    "door.hinged.toptier": ("armored_door", None),
    "door.double.hinged.toptier": ("armored_double_door", None),
    "wall.frame.garagedoor": ("garage_door", None),
    "floor.ladder.hatch": ("ladder_hatch", None),
    "floor.ladder.hatch.toptier": ("armored_ladder_hatch", None),
    "floor.triangle.ladder.hatch": ("triangle_ladder_hatch", "Triangle Ladder Hatch"),
    "floor.triangle.ladder.hatch.toptier": ("armored_triangle_ladder_hatch",
                                            "Armored Triangle Ladder Hatch"),
    "floor.grill": ("floor_grill", "Floor Grill"),
    "floor.triangle.grill": ("triangle_floor_grill", "Triangle Floor Grill"),
    "wall.window.bars.wood": ("wooden_window_bars", None),
    "wall.window.bars.metal": ("metal_window_bars", None),
    "wall.window.bars.toptier": ("reinforced_window_bars", None),
    "wall.window.glass.reinforced": ("strengthened_glass_window", None),
    "shutter.wood.a": ("wood_shutters", "Wood Shutters"),
    "shutter.metal.embrasure.a": ("metal_horizontal_embrasure", None),
    "shutter.metal.embrasure.b": ("metal_vertical_embrasure", None),
    "wall.frame.cell": ("prison_cell_wall", "Prison Cell Wall"),
    "wall.frame.cell.gate": ("prison_cell_gate", "Prison Cell Gate"),
    "wall.frame.fence": ("chain_link_fence", None),
    "wall.frame.fence.gate": ("chain_link_fence_gate", "Chainlink Fence Gate"),
    "wall.frame.shopfront": ("wood_shop_front", "Wood Shop Front"),
    "wall.frame.shopfront.metal": ("metal_shop_front", None),
    "wall.frame.netting": ("netting", "Netting"),
    "wall.external.high": ("high_external_wood_wall", None),
    "gates.external.high.wood": ("high_external_wooden_gate", None),
    "wall.external.high.stone": ("high_external_stone_wall", None),
    "gates.external.high.stone": ("high_external_stone_gate", None),
    "wall.external.high.ice": ("high_ice_wall", "High Ice Wall"),
    "barricade.concrete": ("concrete_barricade", None),
    "barricade.metal": ("metal_barricade", None),
    "barricade.sandbags": ("sandbag_barricade", None),
    "barricade.stone": ("stone_barricade", None),
    "barricade.wood": ("wooden_barricade", None),
    "barricade.woodwire": ("barbed_wooden_barricade", None),
    "barricade.wood.cover": ("wooden_barricade_cover", "Wooden Barricade Cover"),
    "autoturret": ("auto_turret", None),
    "flameturret": ("flame_turret", None),
    "guntrap": ("shotgun_trap", None),
    "samsite": ("sam_site", "SAM Site"),
    "cupboard.tool": ("tool_cupboard", None),
    "generator.wind.scrap": ("wind_turbine", None),
    "electric.solarpanel.large": ("large_solar_panel", "Large Solar Panel"),
    "electric.battery.rechargable.large": ("large_rechargeable_battery",
                                           "Large Rechargeable Battery"),
    "vending.machine": ("vending_machine", None),
    "workbench1": ("workbench_level_1", None),
    "workbench2": ("workbench_level_2", None),
    "workbench3": ("workbench_level_3", None),
    "box.wooden.large": ("large_wood_box", None),
    "box.wooden": ("wood_storage_box", None),
    "locker": ("locker", None),
    "furnace": ("furnace", None),
    "furnace.large": ("large_furnace", None),
    "small.oil.refinery": ("small_oil_refinery", None),
    "research.table": ("research_table", None),
    "bed": ("bed", None),
    "sleepingbag": ("sleeping_bag", None),
}

# Targets the source's raid table lacks, with the health used for them and where it is from.
HEALTH_WITHOUT_RAID_COUNTS = {
    "camper_vehicle_module": (525, "the item's maximum condition in the extraction's items.json"),
}

# Raid methods: the source's item short name -> item key of the fact sheet.
METHODS = {
    "explosive.timed": "c4",
    "ammo.rocket.basic": "rocket",
    "explosive.satchel": "satchel_charge",
    "ammo.rifle.explosive": "explosive_5.56",
    "grenade.beancan": "beancan_grenade",
    "grenade.molotov": "molotov_cocktail",
    "catapult.ammo.explosive": "propane_explosive_bomb",
    "grenade.f1": "f1_grenade",
    "ammo.mortar.basic": "mortar_shell",
    "ammo.rocket.hv": "hv_rocket",
    "ammo.rocket.seeker": "homing_missile",
    "ammo.rocket.fire": "incendiary_rocket",
    "ammo.grenadelauncher.he": "40mm_he_grenade",
    "ammo.rocket.mlrs": "mlrs_rocket",
    "ballista.bolt.hammerhead": "hammerhead_bolt",
    "ballista.bolt.incendiary": "incendiary_bolt",
    "catapult.ammo.boulder": "scattershot",
    "catapult.ammo.incendiary": "firebomb",
    "arrow.fire": "fire_arrow",
}

# The source's other methods, and why no player raids with them.
LEFT_OUT_METHODS = {
    "ammo.mortar.fragment": "anti-personnel shell: blunt damage only (167 for a wooden wall)",
    "ammo.rocket.smoke": "smoke, no blast",
    "ammo.snowballgun": "a toy",
    "ballista.bolt.pitchfork": "no item of the fact sheet; anti-personnel",
    "catapult.ammo.bee": "no item of the fact sheet; bees against players",
    "grenade.bee": "no item of the fact sheet; bees against players",
    "grenade.flashbang": "blinds players; 625 for a wooden wall",
    "submarine.torpedo.straight": "fired under water only",
    "trap.landmine": "a trap that players step on, not thrown at a base",
}
