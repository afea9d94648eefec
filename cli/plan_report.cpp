#include "cli/plan_report.h"

#include "calc/raid_plan.h"
#include "cli/report.h"

namespace cw::cli {
namespace {

using json = nlohmann::ordered_json;

json targets_to_json(const std::vector<PlanTarget>& targets)
{
    json list = json::array();
    for (const PlanTarget& target : targets)
        list.push_back({{"item", target.item},
                        {"amount", target.amount},
                        {"health", target.health},
                        {"cheapest", target.cheapest ? to_json(*target.cheapest) : json(nullptr)}});
    return list;
}

json totals_to_json(const std::vector<ExplosiveTotal>& totals)
{
    json object = json::object();
    for (const ExplosiveTotal& total : totals)
        object[total.item] = {{"count", total.count}, {"sulfur", total.sulfur}};
    return object;
}

json queue_to_json(const std::optional<CheapestRaidPlan>& cheapest)
{
    json queue = json::array();
    if (cheapest)
        for (const CraftStep& step : cheapest->crafting_queue)
            queue.push_back({{"item", step.item}, {"crafts", step.crafts}, {"amount", step.amount}});
    return queue;
}

}  // namespace

json build_plan_report(const std::string& text, const std::string& target_list, bool include_hv)
{
    const RaidPlan plan = build_raid_plan(target_list, include_hv);
    json report = json::object();
    report["text"] = text;
    report["targets"] = targets_to_json(plan.targets);
    report["totals"] = totals_to_json(plan.totals);
    report["totals_notes"] = notes_to_json(plan.totals_notes);
    report["cheapest"] = plan.cheapest ? json{{"plan", to_json(plan.cheapest->plan)},
                                              {"sulfur", plan.cheapest->sulfur},
                                              {"base_cost", to_json(plan.cheapest->base_cost)}}
                                       : json(nullptr);
    report["crafting_queue"] = queue_to_json(plan.cheapest);
    report["unresolved"] = plan.unresolved;
    report["not_targets"] = plan.not_targets;
    report["without_plan"] = plan.without_plan;
    return report;
}

}  // namespace cw::cli
