"""Checks of the extractor: a hand edit of the shipped files, or a source file that breaks a
rule the data relies on, stops it with a message that names the row.

    python3 -m unittest test_build_game_data     # from tools/datagen
"""

import contextlib
import io
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import build_game_data

HERE = Path(__file__).resolve().parent


def run(*args):
    """The extractor's exit status and what it printed on standard error."""
    errors = io.StringIO()
    with contextlib.redirect_stderr(errors), contextlib.redirect_stdout(io.StringIO()):
        status = build_game_data.main([str(a) for a in args])
    return status, errors.getvalue()


def raid_target(raid, name):
    """The source raid table's entry of a deployable short name or a (prefab file, grade)."""
    for entry in raid:
        key = (entry["prefab"].rsplit("/", 1)[-1], entry["grade"]) if "prefab" in entry else entry["item"]
        if key == name:
            return entry
    raise KeyError(name)


class Extractor(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        self.data = self.folder / "data"
        shutil.copytree(build_game_data.REPO / "data", self.data,
                        ignore=shutil.ignore_patterns("README.md"))
        self.source = self.folder / "source"
        shutil.copytree(HERE / "source", self.source)
        self.facts = self.folder / "facts"
        shutil.copytree(HERE / "facts", self.facts)

    def check(self):
        return run("--check", "--data", self.data, "--source", self.source, "--facts", self.facts)

    def edit_source_raid(self, change):
        path = self.source / "raid.json"
        raid = json.loads(path.read_text(encoding="utf-8"))
        change(raid)
        path.write_text(json.dumps(raid), encoding="utf-8")

    def test_shipped_files_match_their_sources(self):
        self.assertEqual(self.check(), (0, ""))

    def test_a_count_changed_by_hand_is_named(self):
        path = self.data / "raid.json"
        raid = json.loads(path.read_text(encoding="utf-8"))
        raid["stone_wall"]["raid"]["c4"] = 3
        raid["garage_door"]["raid"]["c4"] = 1
        path.write_text(json.dumps(raid, indent=2) + "\n", encoding="utf-8")
        status, errors = self.check()
        self.assertEqual(status, 1)
        self.assertIn("raid.json: stone_wall: raid: c4: 3 in the file, the sources give 2", errors)
        self.assertIn("raid.json: garage_door: raid: c4: 1 in the file, the sources give 2", errors)

    def test_a_mark_or_a_damage_figure_edited_by_hand_is_named(self):
        path = self.data / "items_base.json"
        items = json.loads(path.read_text(encoding="utf-8"))
        items["rocket"]["damage"]["stone_wall"] = 137
        del items["stone_floor"]["damage_as"]
        path.write_text(json.dumps(items, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
        status, errors = self.check()
        self.assertEqual(status, 1)
        self.assertIn("rocket: damage: stone_wall: 137 in the file, the sources give 139", errors)
        self.assertIn("stone_floor: damage_as: missing", errors)

    def test_source_rows_that_break_a_rule_are_named(self):
        def set_count(name, method, count):
            return lambda raid: raid_target(raid, name)["explosives"][method].update(hard=count)

        def add_method(name, method, sides):
            return lambda raid: raid_target(raid, name)["explosives"].update({method: sides})

        def drop(name):
            return lambda raid: raid.remove(raid_target(raid, name))

        cases = [
            (set_count("door.hinged.metal", "explosive.timed", 0),
             "source raid.json: door.hinged.metal: explosive.timed: count 0 is not a whole number above 0"),
            (set_count(("wall.prefab", "stone"), "explosive.timed", 3),
             "wall.prefab (stone grade): c4 x3 is not what the damage model gives"),
            (add_method("door.hinged.wood", "ammo.rocket.new", {"hard": 2}),
             "door.hinged.wood: method ammo.rocket.new is in neither names.METHODS nor "
             "names.LEFT_OUT_METHODS"),
            (add_method("door.hinged.wood", "explosive.timed", {"hard": 1, "soft": 1}),
             "door.hinged.wood: explosive.timed gives ['soft'] counts"),
            (drop("wall.frame.cell.gate"), "names.TARGETS: the source's raid table lacks wall.frame.cell.gate"),
        ]
        original = (self.source / "raid.json").read_text(encoding="utf-8")
        for change, message in cases:
            with self.subTest(message):
                (self.source / "raid.json").write_text(original, encoding="utf-8")
                self.edit_source_raid(change)
                status, errors = self.check()
                self.assertEqual(status, 2)
                self.assertIn(message, errors)

    def test_fact_sheet_rows_that_break_a_rule_are_named(self):
        path = self.facts / "items.csv"
        text = path.read_text(encoding="utf-8")
        path.write_text(text.replace("explosives:20;cloth:5;tech_trash:2",
                                     "explosives:20;cloth:5;tech_trash:2;unobtainium:1"), encoding="utf-8")
        status, errors = self.check()
        self.assertEqual(status, 2)
        self.assertIn("items c4: unknown ingredient unobtainium", errors)

    def test_checks_hold_when_python_skips_asserts(self):
        self.edit_source_raid(lambda raid: raid_target(raid, ("floor.prefab", "metal"))
                              ["explosives"]["explosive.timed"].update(hard=5))
        result = subprocess.run(
            [sys.executable, "-O", str(HERE / "build_game_data.py"), "--check", "--data", str(self.data),
             "--source", str(self.source), "--facts", str(self.facts)],
            capture_output=True, text=True, env={"PYTHONDONTWRITEBYTECODE": "1"})
        self.assertEqual(result.returncode, 2)
        self.assertIn("floor.prefab (metal grade): c4 x5 is not what the damage model gives", result.stderr)


if __name__ == "__main__":
    unittest.main()
