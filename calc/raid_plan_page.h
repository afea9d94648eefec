#pragma once

#include <string>

#include "calc/page_model.h"
#include "calc/raid_plan.h"
#include "style/theme_table.h"

namespace cw {

// The page of a target list: a header, the names left out of the plan (if any), the cheapest
// plan (total sulfur and what to bring), each target with its own cheapest plan, the count of
// each explosive that breaks everything alone, the raw materials and the crafting queue.
page::Page raid_plan_page(const RaidPlan& plan, const Theme& theme);

}  // namespace cw
