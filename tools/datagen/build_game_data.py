#!/usr/bin/env python3
"""Builds data/items_base.json, data/raid.json and data/recycler.json from the fact sheet.

The fact sheet (facts/*.csv beside this script) holds the figures read from the sources named
on each row. This script turns it into the three files the program loads, fills the damage maps
so that they agree with the raid counts the program shows, checks the result and writes it.

    python3 tools/datagen/build_game_data.py            # writes the files under data/
    python3 tools/datagen/build_game_data.py --check    # only checks that data/ is up to date
    python3 tools/datagen/build_game_data.py --derived  # also prints the derived damage values

Only the Python standard library is used.
"""

import argparse
import csv
import json
import math
import sys
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
FACTS = HERE / "facts"
OUT = REPO / "data"

# --- Figures the program itself holds and applies after loading the files. -----------------

# Raid counts the loader puts over the raid file (target -> method -> count).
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
    "garage_door": {"explosive_5.56": 150, "c4": 1},
}

# Eoka pistol shells per target, from the program's eco raid table.
EOKA_SHELLS = {"wood_wall": 47, "wood_door": 45, "wood_double_door": 45, "tool_cupboard": 23}

RAID_TARGET_DISPLAY_ORDER = [
    "wood_wall", "stone_wall", "metal_wall", "armored_wall", "wood_door", "wood_double_door",
    "sheet_metal_door", "sheet_metal_double_door", "garage_door", "ladder_hatch", "armored_door",
    "armored_double_door", "tool_cupboard", "high_external_wood_wall",
    "high_external_wooden_gate", "high_external_stone_wall", "high_external_stone_gate",
    "metal_vertical_embrasure", "reinforced_window_bars", "metal_barricade", "auto_turret",
    "wind_turbine", "camper_vehicle_module",
]

FIRE_TARGETS = {"wood_door", "wood_wall", "wood_double_door", "high_external_wood_wall",
                "high_external_wooden_gate"}

# Items that must stay free of structure damage: their counts live in the eco raid table, and
# the cheapest-mix search should only ever combine explosives, ammunition and fire.
NO_STRUCTURE_DAMAGE = {"wooden_spear", "stone_spear", "pickaxe", "machete", "longsword",
                       "eoka_pistol", "handmade_shell"}

# --- The damage model of the game-data extraction (see data/README.md). ---------------------

RAW_DAMAGE = {
    "c4": {"explosion": 550},
    "rocket": {"explosion": 275, "blunt": 75},
    "hv_rocket": {"explosion": 30, "bullet": 150},
    "incendiary_rocket": {"heat": 50},
    "mlrs_rocket": {"explosion": 350, "blunt": 75},
    "satchel_charge": {"explosion": 75, "blunt": 200, "stab": 200},
    "beancan_grenade": {"explosion": 15, "blunt": 50, "stab": 50},
    "f1_grenade": {"blunt": 100, "bullet": 75},
    "40mm_he_grenade": {"explosion": 35, "blunt": 55},
    "explosive_5.56": {"explosion": 5},
    "molotov_cocktail": {"heat": 35},
    "propane_explosive_bomb": {"explosion": 275, "blunt": 75},
}

GRADE_PROTECTION = {
    "wood": {"explosion": "0.1", "blunt": "0.98", "stab": "0.9", "bullet": "0.97", "heat": "0.9"},
    "stone": {"explosion": "0.5", "blunt": "0.98", "stab": "0.95", "bullet": "0.99", "heat": "1.0"},
    "metal": {"explosion": "0.5", "blunt": "0.99", "stab": "0.98", "bullet": "0.9999",
              "heat": "1.0"},
}

# Building-block walls whose grade the extraction names.
KNOWN_GRADE = {"wood_wall": "wood", "stone_wall": "stone", "metal_wall": "metal",
               "armored_wall": "metal"}

# The order in which raid methods are listed: the common explosives (sorted per target by the
# sulfur they cost), then the specialist items in this order, then the eoka pistol.
COMMON_METHODS = ["c4", "rocket", "satchel_charge", "explosive_5.56", "beancan_grenade",
                  "molotov_cocktail"]
SPECIALIST_METHODS = ["propane_explosive_bomb", "f1_grenade", "hv_rocket", "incendiary_rocket",
                      "40mm_he_grenade", "mlrs_rocket", "molotov_cocktail"]

TYPE_OF_CATEGORY = {
    "Ammunition": "ammo", "Attire": "attire", "Component": "component",
    "Construction": "construction", "Electrical": "electrical", "Items": "item",
    "Medical": "medical", "Resources": "resource", "Tool": "tool", "Traps": "trap",
    "Weapon": "weapon", "Building block": "structure",
}
EXPLOSIVE_ITEMS = {"c4", "satchel_charge", "beancan_grenade", "f1_grenade",
                   "propane_explosive_bomb", "molotov_cocktail"}


def read_csv(name):
    with open(FACTS / name, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def parse_amounts(text):
    """'a:1;b:2.5' -> {'a': 1, 'b': 2.5}, whole numbers kept whole."""
    out = {}
    for part in filter(None, (p.strip() for p in text.split(";"))):
        key, value = part.split(":")
        out[key] = float(value) if "." in value else int(value)
    return out


def number(value):
    """A Fraction as the JSON number the files carry: whole when integral, else a real."""
    if value.denominator == 1:
        return int(value)
    return float(round(value, 4))


def model_damage(method, grade):
    prot = GRADE_PROTECTION[grade]
    return sum(Fraction(raw) * (1 - Fraction(prot[kind]))
               for kind, raw in RAW_DAMAGE[method].items())


def fits(damage, health, count):
    """True when `count` items of `damage` destroy `health` and one item fewer does not,
    both exactly and in double arithmetic (the program multiplies doubles)."""
    exact = damage * count >= health and damage * (count - 1) < health
    d = float(number(damage))
    return exact and d * count >= health and d * (count - 1) < health


def ceil_thousandths(value):
    return Fraction(math.ceil(value * 1000), 1000)


class Builder:
    def __init__(self):
        self.item_rows = read_csv("items.csv")
        self.structures = {r["key"]: r for r in read_csv("structures.csv")}
        self.raid_rows = read_csv("raid.csv")
        self.recycle_rows = read_csv("recycle.csv")
        self.items = {}
        self.derived = []  # (target, method, damage, how) for the README

    # -- items -------------------------------------------------------------------------------

    def build_items(self):
        for row in self.item_rows:
            key = row["key"]
            entry = {"display_name": row["display_name"], "shortname": row["shortname"]}
            if key in self.structures:
                item_type = "structure"
            elif key in EXPLOSIVE_ITEMS:
                item_type = "explosive"
            else:
                item_type = TYPE_OF_CATEGORY[row["category"]]
            entry["type"] = item_type
            # Blueprints that players cannot craft are left without a recipe: the item is a raw
            # material of whatever needs it.
            if row["craftable"] != "false" and row["craft"]:
                entry["craft"] = parse_amounts(row["craft"])
                craft_yield = int(row["craft_yield"] or 1)
                if craft_yield != 1:
                    entry["craft_yield"] = craft_yield
            if key in self.structures:
                entry["health"] = int(self.structures[key]["health"])
            self.items[key] = entry

    # -- raid counts -------------------------------------------------------------------------

    def fact_counts(self):
        counts = {}
        for row in self.raid_rows:
            counts.setdefault(row["target"], {})[row["method"]] = int(row["count"])
        return counts

    def final_counts(self):
        """The raid counts as the program shows them: the fact sheet's, with the program's own
        corrections put over them when it loads the files."""
        counts = {t: dict(m) for t, m in self.fact_counts().items()}
        for target, methods in RAID_COUNT_OVERRIDES.items():
            counts.setdefault(target, {}).update(methods)
        return counts

    def fact_damage(self):
        return {(r["target"], r["method"]): Fraction(r["damage_per_item"])
                for r in self.raid_rows if r["damage_per_item"]}

    def inferred_grade(self, target, methods):
        """The one building grade whose damage model reproduces every count of a target whose
        grade the sources do not name, or None."""
        health = self.structures[target]["health"]
        found = [grade for grade in GRADE_PROTECTION
                 if all(fits(model_damage(m, grade), int(health), n) for m, n in methods.items())]
        return found[0] if len(found) == 1 else None

    def build_damage(self, counts):
        facts = self.fact_damage()
        damage = {}
        targets = [t for t in RAID_TARGET_DISPLAY_ORDER if t in counts]
        targets += [t for t in counts if t not in targets]
        for target in targets:
            methods = counts[target]
            health = int(self.structures[target]["health"])
            grade = KNOWN_GRADE.get(target) or self.inferred_grade(target, methods)
            for method, count in methods.items():
                fact = facts.get((target, method))
                if fact is not None and fits(fact, health, count):
                    value, how = fact, "read"
                elif grade and fits(model_damage(method, grade), health, count):
                    value = model_damage(method, grade)
                    how = "model" if target in KNOWN_GRADE else f"model ({grade} grade inferred)"
                else:
                    value, how = ceil_thousandths(Fraction(health, count)), "health / count"
                    assert fits(value, health, count), (target, method)
                if how != "read":
                    self.derived.append((target, method, number(value), how))
                damage.setdefault(method, {})[target] = number(value)
        for method, per_target in damage.items():
            assert method not in NO_STRUCTURE_DAMAGE
            self.items[method]["damage"] = per_target

    # -- raw cost, for ordering the raid rows ------------------------------------------------

    def raw_cost(self, key, amount):
        entry = self.items[key]
        recipe = entry.get("craft")
        if not recipe:
            return {}
        crafts = math.ceil(max(1, int(amount)) / entry.get("craft_yield", 1))
        total = {}
        for ingredient, per_craft in recipe.items():
            need = per_craft * crafts
            sub = self.raw_cost(ingredient, need)
            for k, v in (sub or {ingredient: need}).items():
                total[k] = total.get(k, 0) + v
        return total

    def sulfur(self, key, amount):
        return int(self.raw_cost(key, amount).get("sulfur", 0))

    def build_raid(self, counts):
        """The raid file carries the fact sheet's counts; the rows are ordered by the counts the
        program shows, so the order reads right after its corrections too."""
        facts = self.fact_counts()
        raid = {}
        structure_keys = [k for k in self.items if "health" in self.items[k]]
        targets = [t for t in RAID_TARGET_DISPLAY_ORDER if t in structure_keys]
        targets += [t for t in structure_keys if t not in targets]
        for target in targets:
            methods = counts.get(target, {})
            fire = target in FIRE_TARGETS

            def common(m):
                return m in COMMON_METHODS and (m != "molotov_cocktail" or fire)

            first = sorted((m for m in methods if common(m)),
                           key=lambda m: (self.sulfur(m, methods[m]), COMMON_METHODS.index(m)))
            rest = sorted((m for m in methods if not common(m)), key=SPECIALIST_METHODS.index)
            rows = {m: facts.get(target, {}).get(m, methods[m]) for m in first + rest}
            if target in EOKA_SHELLS:
                rows["eoka_pistol"] = 1
                rows["+handmade_shell"] = EOKA_SHELLS[target]
            raid[target] = {"raid": rows}
        return raid

    # -- recycler ----------------------------------------------------------------------------

    def build_recycler(self):
        return {row["key"]: parse_amounts(row["outputs"]) for row in self.recycle_rows}

    # -- checks ------------------------------------------------------------------------------

    def check(self, raid, recycler):
        items = self.items
        for key, entry in items.items():
            for ingredient in entry.get("craft", {}):
                assert ingredient in items, f"{key}: unknown ingredient {ingredient}"

        def visit(key, path):
            assert key not in path, f"recipe cycle: {' -> '.join(path + [key])}"
            for ingredient in items[key].get("craft", {}):
                visit(ingredient, path + [key])

        for key in items:
            visit(key, [])
        for target, entry in raid.items():
            assert target in items, target
            for method in entry["raid"]:
                assert method.lstrip("+").strip() in items, (target, method)
        for key, outputs in recycler.items():
            assert key in items, key
            for output in outputs:
                assert output in items, (key, output)
        for target in RAID_TARGET_DISPLAY_ORDER:
            assert "health" in items[target], target
        # Figures every player knows.
        assert self.sulfur("c4", 1) == 2200
        assert self.sulfur("rocket", 1) == 1400
        assert self.sulfur("satchel_charge", 1) == 480
        assert self.sulfur("beancan_grenade", 1) == 120
        assert self.sulfur("explosive_5.56", 2) == 50


def dump(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when the files under data/ differ from what would be written")
    parser.add_argument("--derived", action="store_true",
                        help="print the damage values that were derived rather than read")
    args = parser.parse_args()

    builder = Builder()
    builder.build_items()
    counts = builder.final_counts()
    builder.build_damage(counts)
    raid = builder.build_raid(counts)
    recycler = builder.build_recycler()
    builder.check(raid, recycler)

    derived = "target,method,damage,how\n" + "".join(
        f"{target},{method},{value},{how}\n" for target, method, value, how in builder.derived)
    if args.derived:
        print(derived, end="")
    outputs = {OUT / "items_base.json": dump(builder.items), OUT / "raid.json": dump(raid),
               OUT / "recycler.json": dump(recycler), HERE / "derived_damage.csv": derived}
    stale = []
    for path, text in outputs.items():
        name = path.name
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"{len(builder.items)} items, {len(raid)} raid targets, {len(recycler)} recycle rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
