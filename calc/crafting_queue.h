#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/amount.h"

namespace cw {

// One line of a crafting queue: how many crafts of an item, and how many items they make.
struct CraftStep {
    std::string item;
    std::int64_t crafts = 0;
    std::int64_t amount = 0;  // crafts times the craft yield
    bool operator==(const CraftStep&) const = default;
};

struct CraftingPlan {
    std::vector<CraftStep> queue;  // every ingredient before the items made from it
    AmountMap raw_cost;            // what the queue consumes, in the order the raw cost lists it
};

// What crafting the items together takes. An intermediate that several of them need
// (gunpowder for explosives and for rockets) is crafted once for all, so its crafts are
// rounded up to its yield once, not once per item that needs it. Items without a recipe are
// neither crafted nor counted. A recipe cycle in bad data is cut where the raw cost cuts it:
// an item met again below itself counts as raw there.
CraftingPlan plan_crafting(const AmountMap& items);

}  // namespace cw
