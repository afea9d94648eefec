#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cw {

// Built-in facts about building pieces. Fixed; nothing changes them.

// A key and its alternative keys, for keys that have any. The relation is not symmetric:
// some alternative keys have no row of their own and stand only for themselves.
const std::vector<std::pair<std::string, std::vector<std::string>>>& STRUCTURE_ALIAS_SETS();

// Healths used when the items file gives a structure none.
const std::vector<std::pair<std::string, double>>& fallback_health();

// Alternative structure keys and the key the reverse raid lookup names them by.
const std::vector<std::pair<std::string, std::string>>& CANONICAL_STRUCTURE_ALIASES();

const std::vector<std::string>& FIRE_RAID_ITEMS();
const std::vector<std::string>& FIRE_DAMAGEABLE_TARGETS();
const std::vector<std::string>& SOFT_SIDE_TARGETS();

// Substrings that mark high-velocity items and special-launcher items.
const std::vector<std::string>& hv_markers();
const std::vector<std::string>& special_markers();

// Words in a damage key that make the damage structure damage.
const std::vector<std::string>& STRUCTURE_DAMAGE_WORDS();

}  // namespace cw
