#include "calc/raid_plan.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/structures.h"
#include "calc/target_list.h"

namespace cw {
namespace {

// How many of one raid item break one piece on its own.
struct MethodCount {
    std::string item;  // the canonical item key
    std::string key;   // as the raid map writes it
    std::int64_t per_piece = 0;
};

std::int64_t whole_pieces(const Amount& count)
{
    return count.is_whole() ? count.whole_value() : truncate_to_whole(std::ceil(count.to_double()));
}

// The target's methods of one item each, in the map's order; a method that is part of a
// combination (an Eoka pistol and its shells) has no count of its own to sum.
std::vector<MethodCount> single_item_methods(const std::string& target, bool include_hv)
{
    std::vector<MethodCount> methods;
    const AmountMap* raid = get_raid(target);
    if (!raid)
        return methods;
    for (auto row = raid->begin(); row != raid->end(); ++row) {
        const auto& [key, count] = *row;
        const auto next = std::next(row);
        if (key.starts_with("+") || (next != raid->end() && next->first.starts_with("+")))
            continue;
        if (!include_hv && (is_hv_raid_item(key) || is_special_raid_item(key)))
            continue;
        if (!count.is_number() || !(count.to_double() > 0))
            continue;
        std::string item = canonicalize_item_name(trim_text(key));
        if (std::none_of(methods.begin(), methods.end(), [&](const MethodCount& m) { return m.item == item; }))
            methods.push_back({std::move(item), key, whole_pieces(count)});
    }
    return methods;
}

const MethodCount* find_method(const std::vector<MethodCount>& methods, const std::string& item)
{
    const auto found = std::find_if(methods.begin(), methods.end(), [&](const MethodCount& m) { return m.item == item; });
    return found == methods.end() ? nullptr : &*found;
}

void add_totals(RaidPlan& plan, bool include_hv)
{
    if (plan.targets.empty())
        return;
    std::vector<std::vector<MethodCount>> per_target;
    for (const PlanTarget& target : plan.targets)
        per_target.push_back(single_item_methods(target.item, include_hv));
    for (const MethodCount& method : per_target.front()) {
        ExplosiveTotal total{method.item};
        bool breaks_all = true;
        bool uncertain = false;
        for (std::size_t i = 0; i < plan.targets.size() && breaks_all; ++i) {
            const MethodCount* own = find_method(per_target[i], method.item);
            breaks_all = own != nullptr;
            if (own) {
                total.count = saturating_add(total.count, saturating_mul(own->per_piece, plan.targets[i].amount));
                uncertain = uncertain || is_uncertain_raid_count(plan.targets[i].item, own->key);
            }
        }
        if (!breaks_all)
            continue;
        total.sulfur = get_sulfur_cost_for_amount(total.item, total.count);
        if (uncertain)
            add_note(plan.totals_notes, total.item, uncertain_note);
        if (is_loot_only(total.item))
            add_note(plan.totals_notes, total.item, loot_only_note);
        plan.totals.push_back(std::move(total));
    }
}

void add_cheapest(RaidPlan& plan)
{
    CheapestRaidPlan cheapest;
    for (const PlanTarget& target : plan.targets)
        if (target.cheapest)
            cheapest.plan.add_all(target.cheapest->plan);
    if (cheapest.plan.empty())
        return;
    CraftingPlan crafting = plan_crafting(cheapest.plan);
    const Amount* sulfur = crafting.raw_cost.find("sulfur");
    cheapest.sulfur = sulfur ? truncate_to_whole(*sulfur) : 0;
    cheapest.base_cost = std::move(crafting.raw_cost);
    cheapest.crafting_queue = std::move(crafting.queue);
    plan.cheapest = std::move(cheapest);
}

}  // namespace

RaidPlan build_raid_plan(const std::string& text, bool include_hv)
{
    const TargetList list = read_target_list(text);
    RaidPlan plan;
    plan.unresolved = list.unresolved;
    for (const auto& [item, amount] : list.found) {
        const auto health = get_structure_health(item);
        if (!health) {
            plan.not_targets.push_back(item);
            continue;
        }
        PlanTarget target{item, amount, *health};
        // Asked exactly as the single search asks it, so both give the same answer.
        if (*health != 0.0)
            if (const auto one = get_best_raid_mix(item, include_hv))
                target.cheapest = plan_for_pieces(*one, amount);
        if (!target.cheapest)
            plan.without_plan.push_back(item);
        plan.targets.push_back(std::move(target));
    }
    add_totals(plan, include_hv);
    add_cheapest(plan);
    return plan;
}

}  // namespace cw
