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

// The built-in eco counts: per target, how many of each item break one target, in card order.
// The method key eoka_pistol_handmade_shell stands for one Eoka pistol with that many shells.
using EcoRaidRow = std::pair<std::string, std::vector<std::pair<std::string, std::int64_t>>>;
const std::vector<EcoRaidRow>& ECO_RAID_METHODS();

// Method key to method, in the row's order.
using EcoRaidAnswer = std::vector<std::pair<std::string, EcoMethod>>;

// The methods for an amount of targets (truncated, at least 1); no answer for a target
// without a row.
std::optional<EcoRaidAnswer> get_eco_raid_methods(const std::string& target, std::int64_t amount = 1);

}  // namespace cw
