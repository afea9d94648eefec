#include "calc/crafting_queue.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "calc/game_data.h"
#include "calc/queries.h"

namespace cw {
namespace {

const AmountMap* recipe_of(const std::string& item)
{
    const ItemEntry* entry = DATA.find(item);
    return entry && entry->craft && !entry->craft->empty() ? &*entry->craft : nullptr;
}

struct Craftable {
    const AmountMap* recipe = nullptr;
    std::vector<bool> taken_raw;  // per ingredient: it closes a cycle, so it counts as raw
    Amount need = Amount::whole(0);
    bool finished = false;        // all it is made from has been seen
};

class Planner {
public:
    // Walks the recipes depth first, without recursion (a hand-edited file may nest deeply),
    // and notes each craftable item once it is done: ingredients before what they make.
    void walk(const std::string& root)
    {
        if (craftable_.contains(root))
            return;
        open(root);
        std::vector<std::pair<std::string, std::size_t>> path{{root, 0}};
        while (!path.empty()) {
            auto& [item, next] = path.back();
            Craftable& node = craftable_.at(item);
            if (next == node.recipe->size()) {
                node.finished = true;
                order_.push_back(item);
                path.pop_back();
                continue;
            }
            const std::size_t index = next++;
            const std::string& ingredient = std::next(node.recipe->begin(), static_cast<std::ptrdiff_t>(index))->first;
            if (const auto known = craftable_.find(ingredient); known != craftable_.end()) {
                if (!known->second.finished) {
                    node.taken_raw[index] = true;
                    note_raw(ingredient);
                }
                continue;
            }
            if (!recipe_of(ingredient)) {
                note_raw(ingredient);
                continue;
            }
            open(ingredient);
            path.emplace_back(ingredient, 0);
        }
    }

    void need(const std::string& item, const Amount& amount)
    {
        Craftable& node = craftable_.at(item);
        node.need = node.need.plus(amount);
    }

    // Every item's need is complete once all that use it have been counted: in the reverse of
    // the walk's order.
    CraftingPlan count()
    {
        CraftingPlan plan;
        plan.raw_cost = raw_order_;
        for (auto item = order_.rbegin(); item != order_.rend(); ++item) {
            Craftable& node = craftable_.at(*item);
            const std::int64_t crafts = get_crafts_needed(*item, node.need);
            std::size_t index = 0;
            for (const auto& [ingredient, per_craft] : *node.recipe) {
                const Amount amount = per_craft.times(crafts);
                if (node.taken_raw[index++] || !craftable_.contains(ingredient))
                    plan.raw_cost.add(ingredient, amount);
                else
                    need(ingredient, amount);
            }
            plan.queue.push_back({*item, crafts, saturating_mul(crafts, get_craft_yield(*item))});
        }
        std::reverse(plan.queue.begin(), plan.queue.end());
        return plan;
    }

private:
    void open(const std::string& item)
    {
        const AmountMap* recipe = recipe_of(item);
        craftable_.emplace(item, Craftable{recipe, std::vector<bool>(recipe->size(), false)});
    }
    // Raw materials are listed in the order a depth-first raw cost meets them.
    void note_raw(const std::string& item)
    {
        if (!raw_order_.contains(item))
            raw_order_.set(item, Amount::whole(0));
    }

    std::unordered_map<std::string, Craftable> craftable_;
    std::vector<std::string> order_;
    AmountMap raw_order_;
};

}  // namespace

CraftingPlan plan_crafting(const AmountMap& items)
{
    Planner planner;
    for (const auto& [item, amount] : items) {
        if (!recipe_of(item))
            continue;
        planner.walk(item);
        planner.need(item, amount);
    }
    return planner.count();
}

}  // namespace cw
