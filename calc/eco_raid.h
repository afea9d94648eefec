#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/amount.h"

namespace cw {

// Cheap ways to break a target with melee tools and a home-made pistol.
struct EcoMethod {
    std::int64_t count = 0;    // items for the searched amount (shells, for the combined method)
    std::string display_name;  // name shown on the card
    std::string detail;        // what to bring, shown after the name
    AmountMap raw_cost;        // raw materials of all items of this method
    bool operator==(const EcoMethod&) const = default;
};

// Method key to method, in the row's order.
using EcoRaidAnswer = std::vector<std::pair<std::string, EcoMethod>>;

std::optional<EcoRaidAnswer> get_eco_raid_methods(const std::string& target, std::int64_t amount = 1);

}  // namespace cw
