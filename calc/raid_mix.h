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

std::int64_t get_sulfur_cost_for_amount(const std::string& item, std::int64_t amount);
std::optional<RaidMix> get_best_raid_mix(const std::string& target, bool include_hv = false);

}  // namespace cw
