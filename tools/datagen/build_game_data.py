#!/usr/bin/env python3
"""Builds data/items_base.json, data/raid.json and data/recycler.json from the source files.

The inputs are the game-data extraction's own files (source/ beside this script: raid table,
building blocks, raw damage, recyclers) and the item fact sheet (facts/: recipes, names and
recycle yields). names.py maps the source's names to the program's keys; program_tables.py
holds the figures the program applies itself after loading. A game update is: drop in the new
source files, run this script, review the diff.

    python3 tools/datagen/build_game_data.py          # writes the files under data/
    python3 tools/datagen/build_game_data.py --check  # fails, naming the rows, when data/ differs

Only the Python standard library is used. Every check stops with a message naming the row.
"""

import argparse
import json
import sys
from fractions import Fraction
from pathlib import Path

import damage_model
import names
import program_tables
from inputs import DataError, Facts, Source, exact, parse_amounts

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent

# The recycler whose yields the files carry (the standard one; recyclers.json).
RECYCLER_TYPE = "green"

# Raid methods whose counts in the source leave out part of what they do. Fire: the source's
# model counts only the direct heat hit and ignores the fire that keeps burning, and no source
# read gives better counts, so every fire count above 1 ships marked uncertain (a count of 1 is
# exact: the direct hit alone destroys the target). A method is fire when all its raw damage is
# heat.
FIRE_REASON = "direct heat hit only; the fire that keeps burning is left out"
# Explosive rounds: the source counts the round's blast alone and leaves out the bullet's own
# hit, so its counts are an upper bound (the Facepunch wiki's are a little lower) and the blast
# is no per-hit figure. The counts ship; no damage value does.
PARTIAL_DAMAGE_METHODS = {"ammo.rifle.explosive"}

# Built-in counts of the program that differ from the source's and that a source read supports.
# Every other such count ships marked uncertain.
SUPPORTED_BUILTIN_COUNTS = {
    ("wood_door", "explosive_5.56"): "corrosionhour.com/rust-items/wooden-door/ (19)",
    ("wood_double_door", "explosive_5.56"):
        "corrosionhour.com/rust-items/wooden-door/ (19 for the wooden door; the source gives "
        "both wooden doors the same count of every method)",
}

# The order in which a target's methods are listed: the common explosives (cheapest in sulfur
# for that target first, counts marked uncertain after the others), then the specialist items
# in this order, then the eoka pistol. Molotovs count as common only against targets that burn.
COMMON_METHODS = ["c4", "rocket", "satchel_charge", "explosive_5.56", "beancan_grenade",
                  "molotov_cocktail"]
SPECIALIST_METHODS = ["propane_explosive_bomb", "f1_grenade", "mortar_shell", "hv_rocket",
                      "homing_missile", "incendiary_rocket", "40mm_he_grenade", "mlrs_rocket",
                      "hammerhead_bolt", "incendiary_bolt", "scattershot", "firebomb",
                      "fire_arrow", "molotov_cocktail"]

TYPE_OF_CATEGORY = {
    "Ammunition": "ammo", "Attire": "attire", "Component": "component",
    "Construction": "construction", "Electrical": "electrical", "Items": "item",
    "Medical": "medical", "Resources": "resource", "Tool": "tool", "Traps": "trap",
    "Weapon": "weapon", "Building block": "structure",
}
EXPLOSIVE_ITEMS = {"c4", "satchel_charge", "beancan_grenade", "f1_grenade",
                   "propane_explosive_bomb", "molotov_cocktail"}

# Items whose counts live in the program's eco raid table: they carry no structure damage, so
# the cheapest mix stays a mix of explosives, ammunition and fire.
NO_STRUCTURE_DAMAGE = {"wooden_spear", "stone_spear", "pickaxe", "machete", "longsword",
                       "eoka_pistol", "handmade_shell"}

# Sulfur in the raw cost that every player knows: (item, amount) -> sulfur.
WELL_KNOWN_SULFUR = {("c4", 1): 2200, ("rocket", 1): 1400, ("satchel_charge", 1): 480,
                     ("beancan_grenade", 1): 120, ("explosive_5.56", 2): 50}


def block_key(prefab, grade):
    """stone + floor.prefab -> stone_floor."""
    return f"{names.GRADES[grade][0]}_{names.SHAPES[prefab][0]}"


class Target:
    """One raid target of the source, under its program key."""

    def __init__(self, key, health, counts, where):
        self.key = key
        self.health = health
        self.counts = counts  # method key -> count, in the source's order
        self.where = where


class Builder:
    def __init__(self, source: Source, facts: Facts):
        self.source = source
        self.facts = facts
        self.raw_damage = source.raw_damage()
        self.grades = source.building_grades()
        self.items = {}
        self.targets = {}        # key -> Target
        self.block_grade = {}    # building block key -> (prefab, grade)
        self.fire_methods = {names.METHODS[m] for m, raw in self.raw_damage.items()
                             if m in names.METHODS and set(raw) == {"heat"}}

    # -- items of the fact sheet -------------------------------------------------------------

    def item_entry(self, row, is_target):
        key = row["key"]
        entry = {"display_name": row["display_name"], "shortname": row["shortname"]}
        if is_target:
            entry["type"] = "structure"
        elif key in EXPLOSIVE_ITEMS:
            entry["type"] = "explosive"
        elif row["category"] in TYPE_OF_CATEGORY:
            entry["type"] = TYPE_OF_CATEGORY[row["category"]]
        else:
            raise DataError(f"{self.facts.where(key)}: unknown category {row['category']!r}")
        # Blueprints that players cannot craft are left without a recipe: the item is a raw
        # material of whatever needs it, and the calculator treats it as loot only.
        if row["craftable"] != "false" and row["craft"]:
            entry["craft"] = parse_amounts(row["craft"], self.facts.where(key))
            craft_yield = int(row["craft_yield"] or 1)
            if craft_yield != 1:
                entry["craft_yield"] = craft_yield
        return entry

    def check_methods(self):
        for source_name, key in names.METHODS.items():
            row = self.facts.by_key.get(key)
            if row is None:
                raise DataError(f"names.METHODS: {source_name} maps to {key}, which items.csv lacks")
            if row["shortname"] != source_name:
                raise DataError(f"names.METHODS: {source_name} maps to {key}, whose short name "
                                f"in items.csv is {row['shortname']}")
            if source_name not in self.raw_damage:
                raise DataError(f"names.METHODS: {source_name} has no raw damage in explosives.json")

    # -- targets of the source's raid table --------------------------------------------------

    def counts_of(self, entry, where):
        counts = {}
        for method, sides in entry["explosives"].items():
            if method in names.LEFT_OUT_METHODS:
                continue
            if method not in names.METHODS:
                raise DataError(f"{where}: method {method} is in neither names.METHODS nor "
                                "names.LEFT_OUT_METHODS")
            if set(sides) - {"hard"}:
                raise DataError(f"{where}: {method} gives {sorted(set(sides) - {'hard'})} counts, "
                                "which the raid file has no place for")
            count = sides.get("hard")
            if isinstance(count, bool) or not isinstance(count, int) or count < 1:
                raise DataError(f"{where}: {method}: count {count!r} is not a whole number above 0")
            counts[names.METHODS[method]] = count
        return counts

    def read_targets(self):
        wanted = dict(names.TARGETS)
        for name, entry in self.source.raid_entries():
            if isinstance(name, tuple):
                prefab, grade = name
                if prefab not in names.SHAPES or grade not in names.GRADES:
                    raise DataError(f"source raid.json: building block {prefab} ({grade} grade) is "
                                    "not mapped by names.SHAPES and names.GRADES")
                key = block_key(prefab, grade)
                self.block_grade[key] = (prefab, grade)
                where = f"source raid.json: {prefab} ({grade} grade)"
            elif name in wanted:
                key = wanted.pop(name)[0]
                where = f"source raid.json: {name}"
            else:
                continue
            health = exact(entry.get("health"), f"{where}: health")
            if health.denominator != 1 or health <= 0:
                raise DataError(f"{where}: health {entry.get('health')!r} is not a whole number above 0")
            if key in self.targets:
                raise DataError(f"{where}: a second target under the key {key}")
            self.targets[key] = Target(key, int(health), self.counts_of(entry, where), where)
        if wanted:
            raise DataError(f"names.TARGETS: the source's raid table lacks {', '.join(sorted(wanted))}")
        if len(self.block_grade) != len(names.SHAPES) * len(names.GRADES):
            raise DataError("source raid.json: building blocks missing for some shape or grade")

    def block_entry(self, key):
        prefab, grade = self.block_grade[key]
        record = self.grades.get((prefab, grade))
        where = f"source building.json: {prefab} ({grade} grade)"
        if record is None:
            raise DataError(f"{where}: missing")
        if exact(record.get("health"), f"{where}: health") != self.targets[key].health:
            raise DataError(f"{where}: health differs from the raid table's {self.targets[key].health}")
        craft = {}
        for part in record.get("cost", []):
            item = self.facts.key_of_shortname.get(part.get("item"))
            if item is None:
                raise DataError(f"{where}: cost item {part.get('item')!r} has no row in items.csv")
            craft[item] = part["amount"]
        entry = {"display_name": f"{names.GRADES[grade][1]} {names.SHAPES[prefab][1]}",
                 "shortname": f"building core {prefab} ({grade} grade)",
                 "type": "structure", "craft": craft, "health": self.targets[key].health}
        if prefab != names.GRADE_SHAPE:
            wall = self.grades.get((names.GRADE_SHAPE, grade), {}).get("protection")
            if record["protection"] != wall:
                raise DataError(f"{where}: protection differs from the {grade} wall's, so the "
                                "block cannot share the wall's damage figures")
            entry["damage_as"] = self.grade_wall(grade)
        return entry

    def grade_wall(self, grade):
        return block_key(names.GRADE_SHAPE, grade)

    # -- the three files ---------------------------------------------------------------------

    def build_items(self):
        target_keys = set(self.targets) | set(names.HEALTH_WITHOUT_RAID_COUNTS)
        for row in self.facts.items:
            key = row["key"]
            entry = self.item_entry(row, key in target_keys)
            if key in self.block_grade:
                block = self.block_entry(key)
                for field in ("display_name", "craft"):
                    if entry.get(field) != block[field]:
                        raise DataError(f"{self.facts.where(key)}: {field} {entry.get(field)!r} "
                                        f"differs from the source's {block[field]!r}")
                continue  # building blocks follow, all in one place
            self.items[key] = entry
        for grade in names.GRADES:
            for prefab in names.SHAPES:
                key = block_key(prefab, grade)
                self.items[key] = self.block_entry(key)
        for source_name, (key, display) in names.TARGETS.items():
            if key in self.items:
                if display is not None:
                    raise DataError(f"names.TARGETS: {source_name} names {key} {display!r}, "
                                    "but items.csv names it too")
            else:
                if display is None:
                    raise DataError(f"names.TARGETS: {source_name}: {key} has no row in "
                                    "items.csv, so the table must name it")
                self.items[key] = {"display_name": display, "shortname": source_name,
                                   "type": "structure"}
            self.items[key]["health"] = self.targets[key].health
        for key, (health, _why) in names.HEALTH_WITHOUT_RAID_COUNTS.items():
            if key not in self.items:
                raise DataError(f"names.HEALTH_WITHOUT_RAID_COUNTS: {key} has no row in items.csv")
            self.items[key]["health"] = health

    def final_counts(self, target):
        """The counts as the program shows them: the source's, with its own counts put over."""
        counts = dict(self.targets[target].counts)
        counts.update(program_tables.RAID_COUNT_OVERRIDES.get(target, {}))
        return counts

    def uncertain_methods(self, target):
        source_counts = self.targets[target].counts
        uncertain = [m for m, count in self.final_counts(target).items()
                     if m in self.fire_methods and count > 1]
        for method, count in program_tables.RAID_COUNT_OVERRIDES.get(target, {}).items():
            if (source_counts.get(method) != count and method not in uncertain
                    and (target, method) not in SUPPORTED_BUILTIN_COUNTS):
                uncertain.append(method)
        return uncertain

    def build_damage(self):
        """Damage per hit where the source holds a real figure: the model's value for the
        building grades, for every method whose model is complete. Blocks other than the wall
        take damage as their grade's wall (damage_as)."""
        complete = [m for m in names.METHODS
                    if m not in PARTIAL_DAMAGE_METHODS and names.METHODS[m] not in self.fire_methods]
        for source_name in complete:
            method = names.METHODS[source_name]
            per_grade = {}
            for grade in names.GRADES:
                protection = self.grades[(names.GRADE_SHAPE, grade)]["protection"]["amounts"]
                damage = damage_model.hit_damage(self.raw_damage[source_name], protection)
                shipped = Fraction(str(damage_model.json_number(damage))) if damage > 0 else damage
                for key, (_, block_grade) in self.block_grade.items():
                    if block_grade != grade:
                        continue
                    target = self.targets[key]
                    if method not in target.counts:
                        continue
                    if damage_model.count_for(target.health, damage) != target.counts[method]:
                        raise DataError(f"{target.where}: {method} x{target.counts[method]} is not "
                                        "what the damage model gives")
                    final = self.final_counts(key)[method]
                    if not damage_model.fits(shipped, target.health, final):
                        raise DataError(f"{target.where}: the program's own count {method} "
                                        f"x{final} disagrees with the damage model")
                    per_grade[self.grade_wall(grade)] = damage_model.json_number(damage)
            if method in NO_STRUCTURE_DAMAGE:
                raise DataError(f"names.METHODS: {method} must not carry structure damage")
            if per_grade:
                self.items[method]["damage"] = per_grade

    def raw_cost(self, key, amount):
        entry = self.items[key]
        recipe = entry.get("craft")
        if not recipe:
            return {}
        crafts = -(-max(1, int(amount)) // entry.get("craft_yield", 1))
        total = {}
        for ingredient, per_craft in recipe.items():
            need = per_craft * crafts
            for k, v in (self.raw_cost(ingredient, need) or {ingredient: need}).items():
                total[k] = total.get(k, 0) + v
        return total

    def sulfur(self, key, amount):
        return int(self.raw_cost(key, amount).get("sulfur", 0))

    def build_raid(self):
        """The raid file carries the source's counts; the rows are ordered by the counts the
        program shows, so the order reads right after its corrections too."""
        raid = {}
        structure_keys = [k for k in self.items if k in self.targets]
        order = [t for t in program_tables.RAID_TARGET_DISPLAY_ORDER if t in self.targets]
        order += [t for t in structure_keys if t not in order]
        for target in order:
            counts = self.final_counts(target)
            uncertain = self.uncertain_methods(target)
            fire = target in program_tables.FIRE_TARGETS

            def common(m):
                return m in COMMON_METHODS and (m != "molotov_cocktail" or fire)

            first = sorted((m for m in counts if common(m)),
                           key=lambda m: (m in uncertain, self.sulfur(m, counts[m]),
                                          COMMON_METHODS.index(m)))
            rest = sorted((m for m in counts if not common(m)), key=SPECIALIST_METHODS.index)
            source_counts = self.targets[target].counts
            rows = {m: source_counts.get(m, counts[m]) for m in first + rest}
            if target in program_tables.EOKA_SHELLS:
                rows["eoka_pistol"] = 1
                rows["+handmade_shell"] = program_tables.EOKA_SHELLS[target]
            raid[target] = {"raid": rows}
            if uncertain:
                raid[target]["uncertain"] = [m for m in rows if m in uncertain]
        return raid

    def build_recycler(self):
        efficiency = self.source.recycler_efficiency(RECYCLER_TYPE)
        recycler = {}
        for row in self.facts.recycle:
            where = f"{self.facts.folder / 'recycle.csv'}: {row['key']}"
            outputs = parse_amounts(row["outputs"], where)
            full = parse_amounts(row["outputs_at_efficiency_1"], where)
            for item, amount in outputs.items():
                expected = exact(full.get(item, 0), where) * efficiency
                if abs(exact(amount, where) - expected) > Fraction(1, 10000):
                    raise DataError(f"{where}: {item} {amount} is not {float(expected)} "
                                    f"(the {RECYCLER_TYPE} recycler's efficiency {float(efficiency)})")
            recycler[row["key"]] = outputs
        return recycler

    # -- checks ------------------------------------------------------------------------------

    def check_recipes(self):
        items = self.items
        for key, entry in items.items():
            for ingredient in entry.get("craft", {}):
                if ingredient not in items:
                    raise DataError(f"items {key}: unknown ingredient {ingredient}")

        def visit(key, path):
            if key in path:
                raise DataError(f"items {key}: recipe cycle {' -> '.join(path + [key])}")
            for ingredient in items[key].get("craft", {}):
                visit(ingredient, path + [key])

        for key in items:
            visit(key, [])

    def check(self, raid, recycler):
        items = self.items
        for target, entry in raid.items():
            if not entry["raid"]:
                raise DataError(f"raid {target}: no raid method")
            for method in entry["raid"]:
                if method.lstrip("+").strip() not in items:
                    raise DataError(f"raid {target}: unknown method {method}")
        for key, outputs in recycler.items():
            for item in [key, *outputs]:
                if item not in items:
                    raise DataError(f"recycle {key}: unknown item {item}")
        for target in program_tables.RAID_TARGET_DISPLAY_ORDER:
            if "health" not in items.get(target, {}):
                raise DataError(f"items {target}: a target the program lists first has no health")
        for (item, amount), sulfur in WELL_KNOWN_SULFUR.items():
            if self.sulfur(item, amount) != sulfur:
                raise DataError(f"items {item}: {amount} cost {self.sulfur(item, amount)} sulfur, "
                                f"not the well-known {sulfur}")

    def build(self):
        self.check_methods()
        self.read_targets()
        self.build_items()
        self.check_recipes()
        self.build_damage()
        raid = self.build_raid()
        recycler = self.build_recycler()
        self.check(raid, recycler)
        return {"items_base.json": self.items, "raid.json": raid, "recycler.json": recycler}


def dump(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def differences(path, shipped, built, limit=10):
    """Where a shipped file differs from what the sources give, one line per place."""
    found = []

    def walk(where, a, b):
        if len(found) >= limit:
            return
        if isinstance(a, dict) and isinstance(b, dict):
            for key in list(dict.fromkeys([*b, *a])):
                if key not in a:
                    found.append(f"{where}{key}: missing, the sources give {json.dumps(b[key])}")
                elif key not in b:
                    found.append(f"{where}{key}: not from the sources")
                else:
                    walk(f"{where}{key}: ", a[key], b[key])
            if not found and list(a) != list(b):
                found.append(f"{where.rstrip(': ') or 'top level'}: members in another order")
        elif a != b or type(a) is not type(b):
            found.append(f"{where.rstrip(': ')}: {json.dumps(a)} in the file, the sources give "
                         f"{json.dumps(b)}")

    walk("", shipped, built)
    if not found:
        found.append("the same values, written differently")
    return [f"{path}: {line}" for line in found]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="fail when the files under data/ differ from what would be written")
    parser.add_argument("--source", type=Path, default=HERE / "source",
                        help="folder of the source files (default: source/ beside this script)")
    parser.add_argument("--facts", type=Path, default=HERE / "facts",
                        help="folder of the item fact sheet (default: facts/ beside this script)")
    parser.add_argument("--data", type=Path, default=REPO / "data",
                        help="folder of the data files (default: the repository's data/)")
    args = parser.parse_args(argv)

    try:
        files = Builder(Source(args.source), Facts(args.facts)).build()
    except DataError as error:
        print(f"build_game_data: {error}", file=sys.stderr)
        return 2

    stale = []
    for name, value in files.items():
        path = args.data / name
        text = dump(value)
        if args.check:
            try:
                shipped = path.read_text(encoding="utf-8")
            except OSError:
                stale.append(f"{path}: missing")
                continue
            if shipped != text:
                try:
                    stale += differences(path, json.loads(shipped), value)
                except ValueError as error:
                    stale.append(f"{path}: not JSON: {error}")
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date (run tools/datagen/build_game_data.py and review the diff):\n  "
              + "\n  ".join(stale), file=sys.stderr)
        return 1
    raid = files["raid.json"]
    print(f"{len(files['items_base.json'])} items, {len(raid)} raid targets, "
          f"{len(files['recycler.json'])} recycle rows")
    return 0


if __name__ == "__main__":
    sys.exit(main())
