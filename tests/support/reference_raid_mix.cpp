#include "support/reference_raid_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/game_data.h"
#include "calc/queries.h"
#include "calc/structures.h"

namespace cw::test {
namespace {

struct Candidate {
    std::string item;
    double damage;
};

using Plan = std::vector<std::pair<const Candidate*, std::int64_t>>;

std::optional<RaidMix> build(const Plan& plan, double health)
{
    RaidMix mix;
    double total = 0.0;
    for (const auto& [candidate, count] : plan) {
        if (count <= 0)
            continue;
        const AmountMap raw = get_base_cost(candidate->item, count);
        mix.base_cost.add_all(raw);
        total += static_cast<double>(count) * candidate->damage;
        const Amount* sulfur = raw.find("sulfur");
        mix.sulfur = saturating_add(mix.sulfur, sulfur ? truncate_to_whole(*sulfur) : 0);
        mix.parts.emplace_back(candidate->item, count);
    }
    if (mix.parts.empty() || total < health)
        return std::nullopt;
    for (const auto& [item, count] : mix.parts)
        mix.plan.set(item, Amount::whole(count));
    mix.total_damage = round_to_places(total, 3);
    mix.overkill = round_to_places(total - health, 3);
    return mix;
}

auto key_of(const RaidMix& mix)
{
    std::int64_t items = 0;
    for (const auto& [item, count] : mix.plan)
        items += count.whole_value();
    return std::make_tuple(mix.sulfur, mix.overkill, items, mix.plan.size());
}

std::vector<Candidate> find_candidates(const std::string& target, double health, bool include_hv, bool limited)
{
    std::vector<Candidate> candidates;
    for (const auto& [item, entry] : DATA) {
        const auto damage = get_planning_damage(item, target, health);
        if (!damage || !(*damage > 0) || !costs_sulfur(item))
            continue;
        if (is_fire_raid_item(item) && !target_allows_fire(target))
            continue;
        if (!include_hv && (is_hv_raid_item(item) || is_special_raid_item(item)))
            continue;
        if (limited && !(std::ceil(health / *damage) <= static_cast<double>(MAX_RAID_ITEMS_PER_PART)))
            continue;
        candidates.push_back({item, *damage});
    }
    auto pieces = [&](const Candidate& c) { return std::max(-2.0, std::ceil(health / c.damage)); };
    for (;;) {
        double plans = 0;
        for (const Candidate& c : candidates)
            plans += (pieces(c) + 2) * static_cast<double>(candidates.size());
        if (!limited || plans <= static_cast<double>(MAX_RAID_PLANS))
            return candidates;
        std::size_t weakest = 0;
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (pieces(candidates[i]) >= pieces(candidates[weakest]))
                weakest = i;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(weakest));
    }
}

}  // namespace

std::vector<std::string> reference_candidates(const std::string& target, bool include_hv, bool limited)
{
    std::vector<std::string> names;
    if (const auto health = get_structure_health(target))
        for (const Candidate& c : find_candidates(target, *health, include_hv, limited))
            names.push_back(c.item);
    return names;
}

std::optional<RaidMix> reference_best_raid_mix(const std::string& target, bool include_hv)
{
    const auto health = get_structure_health(target);
    if (!health || *health == 0)
        return std::nullopt;
    const std::vector<Candidate> candidates = find_candidates(target, *health, include_hv, true);
    if (candidates.empty())
        return std::nullopt;

    std::optional<RaidMix> best;
    auto consider = [&](const Plan& plan) {
        auto mix = build(plan, *health);
        if (mix && (!best || key_of(*mix) < key_of(*best)))
            best = std::move(mix);
    };
    auto ceil_count = [](double value) { return static_cast<std::int64_t>(std::max(-2.0, std::ceil(value))); };

    for (const Candidate& c : candidates)
        for (std::int64_t count = 1; count <= ceil_count(*health / c.damage) + 2; ++count)
            consider({{&c, count}});
    for (const Candidate& p : candidates) {
        for (std::int64_t first = 0; first <= ceil_count(*health / p.damage) + 1; ++first) {
            const double remaining = *health - static_cast<double>(first) * p.damage;
            if (remaining <= 0) {
                consider({{&p, first}});
                continue;
            }
            for (const Candidate& s : candidates)
                if (&s != &p)
                    consider({{&p, first}, {&s, std::max<std::int64_t>(1, ceil_count(remaining / s.damage))}});
        }
    }
    return best;
}

}  // namespace cw::test
