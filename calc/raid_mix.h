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
    bool operator==(const RaidMix&) const = default;
};

// The "sulfur" of the raw materials of an amount of an item, truncated; 0 when there is none.
std::int64_t get_sulfur_cost_for_amount(const std::string& item, std::int64_t amount);

// An item that takes more than this many pieces to break the target on its own is no raid plan,
// and counting plans for it (a tiny damage against a huge health) would take for ever.
inline constexpr std::int64_t MAX_RAID_ITEMS_PER_PART = 100000;

// An item that can damage the target, with its damage per item against it (above 0).
struct RaidCandidate {
    std::string item;
    double damage = 0.0;
};
// The candidates in DATA order: fire items only against targets that burn, high-velocity and
// special items only when include_hv is set, and none beyond MAX_RAID_ITEMS_PER_PART.
std::vector<RaidCandidate> get_raid_candidates(const std::string& target, double health, bool include_hv);

// The plan of one item, or of two different items, that breaks the target for the least sulfur;
// ties go to less overkill, then fewer items, then fewer kinds, then the plan met first.
// No answer for a target without health (or with health 0) or without candidates.
std::optional<RaidMix> get_best_raid_mix(const std::string& target, bool include_hv = false);

}  // namespace cw
