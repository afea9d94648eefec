"""Reading the extractor's inputs: the source files (source/) and the item fact sheet (facts/).

Every problem is a DataError whose message names the file and the row, so that a game update
that breaks an assumption stops the build with a pointer to what changed.
"""

import csv
import json
from fractions import Fraction
from pathlib import Path


class DataError(Exception):
    """An input or a result that breaks a rule the data files rely on."""


def read_json(path: Path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        raise DataError(f"{path}: cannot be read as JSON: {error}") from error


def read_csv(path: Path):
    try:
        with open(path, newline="", encoding="utf-8") as f:
            return list(csv.DictReader(f))
    except OSError as error:
        raise DataError(f"{path}: cannot be read: {error}") from error


def exact(value, where):
    """A number of the inputs as an exact fraction (reals are read from their decimal text)."""
    if isinstance(value, bool) or not isinstance(value, (int, float, str)):
        raise DataError(f"{where}: {value!r} is not a number")
    try:
        return Fraction(str(value))
    except ValueError as error:
        raise DataError(f"{where}: {value!r} is not a number") from error


def parse_amounts(text, where):
    """'a:1;b:2.5' -> {'a': 1, 'b': 2.5}, whole numbers kept whole."""
    amounts = {}
    for part in filter(None, (p.strip() for p in text.split(";"))):
        key, sep, value = part.partition(":")
        if not sep or not key:
            raise DataError(f"{where}: {part!r} is not 'item:amount'")
        exact(value, f"{where}: amount of {key}")
        amounts[key] = float(value) if "." in value else int(value)
    return amounts


class Source:
    """The game-data extraction's files, as copied into source/."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.raid = read_json(folder / "raid.json")
        self.building = read_json(folder / "building.json")
        self.explosives = read_json(folder / "explosives.json")
        self.recyclers = read_json(folder / "recyclers.json")

    def raid_entries(self):
        """(name, entry) for every row of the raid table: an item short name for a
        deployable, (prefab file, grade) for a building block."""
        where = self.folder / "raid.json"
        if not isinstance(self.raid, list):
            raise DataError(f"{where}: expected a list of targets")
        for index, entry in enumerate(self.raid):
            if not isinstance(entry, dict) or not isinstance(entry.get("explosives"), dict):
                raise DataError(f"{where}: entry {index} has no 'explosives' object")
            if "prefab" in entry:
                yield (entry["prefab"].rsplit("/", 1)[-1], entry.get("grade")), entry
            elif "item" in entry:
                yield entry["item"], entry
            else:
                raise DataError(f"{where}: entry {index} names neither a prefab nor an item")

    def raw_damage(self):
        """Method short name -> damage type -> raw damage of one hit."""
        where = self.folder / "explosives.json"
        damage = {}
        for entry in self.explosives:
            name = entry.get("item")
            types = entry.get("damage")
            if not name or not isinstance(types, dict):
                raise DataError(f"{where}: an entry without 'item' or 'damage': {entry!r}")
            damage[name] = {kind: exact(v, f"{where}: {name} {kind}") for kind, v in types.items()}
        return damage

    def building_grades(self):
        """(prefab file, grade) -> the grade's record (health, cost, protection)."""
        where = self.folder / "building.json"
        grades = {}
        for block in self.building:
            prefab = block.get("prefab", "").rsplit("/", 1)[-1]
            for grade in block.get("grades", []):
                if "grade" not in grade or "protection" not in grade:
                    raise DataError(f"{where}: {prefab}: a grade without name or protection")
                grades[(prefab, grade["grade"])] = grade
        return grades

    def recycler_efficiency(self, kind):
        where = self.folder / "recyclers.json"
        for recycler in self.recyclers:
            if recycler.get("type") == kind:
                return exact(recycler.get("efficiency"), f"{where}: {kind} efficiency")
        raise DataError(f"{where}: no recycler of type {kind!r}")


class Facts:
    """The item fact sheet: items.csv (recipes, names) and recycle.csv (recycle yields)."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.items = read_csv(folder / "items.csv")
        self.recycle = read_csv(folder / "recycle.csv")
        self.by_key = {}
        self.key_of_shortname = {}
        for number, row in enumerate(self.items, start=2):
            key = row["key"]
            if key in self.by_key:
                raise DataError(f"{folder / 'items.csv'}: line {number}: {key} is listed twice")
            self.by_key[key] = row
            self.key_of_shortname.setdefault(row["shortname"], key)

    def where(self, key):
        return f"{self.folder / 'items.csv'}: {key}"
