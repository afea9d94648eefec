#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/amount.h"

namespace cw {

// The cheapest plan of one or two raid items, by sulfur in their raw materials.
struct RaidMix {
    AmountMap plan;                                          // item to count, primary first
    std::vector<std::pair<std::string, std::int64_t>> parts;  // the same, as pairs
    double total_damage = 0.0;  // rounded to 3 places
    double overkill = 0.0;      // rounded to 3 places; never negative
    std::int64_t sulfur = 0;
    AmountMap base_cost;
    // Separate pieces the plan destroys, each on its own: the counts, damage and costs above
    // are those of all of them, and each piece takes counts / pieces of every item.
    std::int64_t pieces = 1;
    bool operator==(const RaidMix&) const = default;
};

// The "sulfur" of the raw materials of an amount of an item, truncated; 0 when there is none.
std::int64_t get_sulfur_cost_for_amount(const std::string& item, std::int64_t amount);

// True when the raw materials of one piece hold sulfur. Only such items are weighed by the
// search: an item without a recipe (loot only) or whose recipe needs no sulfur would cost
// nothing by this measure and win every time.
bool costs_sulfur(const std::string& item);

// The damage per item the search reckons with against a target: the data's own figure or,
// where it holds none, the least damage per item that the target's raid count allows
// (health / count, so a plan built on it never falls short). No answer for a count the data
// marks uncertain, for a method that is part of a combination, or without either figure.
std::optional<double> get_planning_damage(const std::string& item, const std::string& target, double health);

// Limits that keep the search short on any data. A plan of more pieces of one item than this is
// no raid a player makes, and without the limit a tiny damage against a huge health would make
// the search count for ever.
inline constexpr std::int64_t MAX_RAID_ITEMS_PER_PART = 20000;
// The search considers about (ceil(health / damage) + 2) plans per candidate and partner; when
// the candidates together would need more than this, the ones that take the most pieces are
// left out until they fit. The shipped data stays far below it (about 34000 at most).
inline constexpr std::int64_t MAX_RAID_PLANS = 1000000;

// An item that can damage the target, with its damage per item against it (above 0).
struct RaidCandidate {
    std::string item;
    double damage = 0.0;
};
// The candidates in DATA order: items that cost sulfur and have a planning damage; fire items
// only against targets that burn, high-velocity and special items only when include_hv is set,
// within the two limits above.
std::vector<RaidCandidate> get_raid_candidates(const std::string& target, double health, bool include_hv);

// The plan of one item, or of two different items, that breaks the target for the least sulfur;
// ties go to less overkill, then fewer items, then fewer kinds, then the plan met first.
// No answer for a target without health (or with health 0) or without candidates.
std::optional<RaidMix> get_best_raid_mix(const std::string& target, bool include_hv = false);

// The plan for several separate pieces: each is destroyed on its own, so it takes the plan of
// one piece again. The raw materials (and so the sulfur) are those of all the items together.
RaidMix plan_for_pieces(const RaidMix& one, std::int64_t pieces);

}  // namespace cw
