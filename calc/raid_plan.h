#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/amount.h"
#include "calc/card_notes.h"
#include "calc/crafting_queue.h"
#include "calc/raid_mix.h"

namespace cw {

// One answer for a list of raid targets ("stone wall 4, sheet metal door 2, garage door").

struct PlanTarget {
    std::string item;
    std::int64_t amount = 1;
    double health = 0.0;              // of one piece
    std::optional<RaidMix> cheapest{};  // for `amount` separate pieces: the single search's answer
};

// One explosive that breaks every target of the list on its own.
struct ExplosiveTotal {
    std::string item;
    std::int64_t count = 0;   // for all the targets together
    std::int64_t sulfur = 0;  // in the raw materials of that many
};

// The targets' cheapest plans together. No explosive is shared between pieces, so the plan is
// their sum; its raw cost is that of crafting it all at once.
struct CheapestRaidPlan {
    AmountMap plan;
    std::int64_t sulfur = 0;
    AmountMap base_cost;
    std::vector<CraftStep> crafting_queue;
};

struct RaidPlan {
    std::vector<PlanTarget> targets;
    // In the order the first target lists its methods. High-velocity and special items only
    // with include_hv, as on a single target's card; methods of a combination are left out.
    std::vector<ExplosiveTotal> totals;
    RowNotes totals_notes;                   // "uncertain", "loot only", by explosive
    std::optional<CheapestRaidPlan> cheapest;  // none when no target has a plan
    std::vector<std::string> without_plan;     // targets no cheapest plan breaks
    std::vector<std::string> not_targets;      // items named that are no raid target
    std::vector<std::string> unresolved;       // names that matched nothing, as typed
};

// The plan for a target list as read_target_list reads it.
RaidPlan build_raid_plan(const std::string& text, bool include_hv);

}  // namespace cw
