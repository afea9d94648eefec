"""The damage model of the game-data extraction.

Its raid counts are health / damage of one hit, rounded up, where the damage of one hit is the
sum over damage types of raw damage x (1 - the target's protection against that type). The
raw damage is in explosives.json; the protection of building blocks is in building.json (one
set per grade). The protection of doors and deployables is not in the source.
"""

import math
from fractions import Fraction


def hit_damage(raw, protection):
    """Damage of one hit, exactly: raw is type -> Fraction, protection type -> number."""
    return sum((amount * (1 - Fraction(str(protection.get(kind, 0)))) for kind, amount in raw.items()),
               Fraction(0))


def count_for(health, damage):
    """Hits that destroy `health`, or None when a hit does no damage."""
    return math.ceil(health / damage) if damage > 0 else None


def fits(damage, health, count):
    """True when `count` hits of `damage` destroy `health` and one hit fewer does not, both
    exactly and in double arithmetic (the program multiplies doubles)."""
    if not damage > 0 or count < 1:
        return False
    d = float(damage)
    return (damage * count >= health and damage * (count - 1) < health
            and d * count >= health and d * (count - 1) < health)


def json_number(value):
    """A Fraction as the JSON number the files carry: whole when integral, else a real."""
    if value.denominator == 1:
        return int(value)
    return float(round(value, 4))
