#include "calc/raid_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/game_data.h"
#include "calc/queries.h"
#include "calc/structures.h"

namespace cw {
namespace {

std::int64_t truncated_whole(const Amount& value)
{
    if (value.is_whole())
        return value.whole_value();
    const double real = value.to_double();
    if (std::isnan(real))
        return 0;
    if (real >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (real <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(real);
}

std::int64_t sulfur_of(const AmountMap& raw_cost)
{
    const Amount* sulfur = raw_cost.find("sulfur");
    return sulfur ? truncated_whole(*sulfur) : 0;
}

struct Key {
    std::int64_t sulfur;
    double overkill;
    std::int64_t items;
    std::size_t kinds;
    auto operator<=>(const Key&) const = default;
};

Key key_of(const RaidMix& mix)
{
    std::int64_t items = 0;
    for (const auto& [item, count] : mix.plan)
        items = saturating_add(items, count.whole_value());
    return {mix.sulfur, mix.overkill, items, mix.plan.size()};
}

class BestPlan {
public:
    explicit BestPlan(double health) : health_(health) {}

    void consider(const std::vector<std::pair<const RaidCandidate*, std::int64_t>>& plan)
    {
        RaidMix mix;
        double total_damage = 0.0;
        std::int64_t items = 0;
        for (const auto& [candidate, count] : plan) {
            if (count <= 0)
                continue;
            const AmountMap raw = get_base_cost(candidate->item, count);
            mix.base_cost.add_all(raw);
            total_damage += static_cast<double>(count) * candidate->damage;
            items = saturating_add(items, count);
            mix.sulfur = saturating_add(mix.sulfur, sulfur_of(raw));
            mix.parts.emplace_back(candidate->item, count);
        }
        if (mix.parts.empty() || total_damage < health_)
            return;
        for (const auto& [item, count] : mix.parts)
            mix.plan.set(item, Amount::whole(count));
        mix.total_damage = round_to_places(total_damage, 3);
        mix.overkill = round_to_places(total_damage - health_, 3);
        const Key key{mix.sulfur, mix.overkill, items, mix.parts.size()};
        if (!best_ || key < key_of(*best_))
            best_ = std::move(mix);
    }

    std::optional<RaidMix> take() { return std::move(best_); }

private:
    double health_;
    std::optional<RaidMix> best_;
};

}  // namespace

std::int64_t get_sulfur_cost_for_amount(const std::string& item, std::int64_t amount)
{
    return sulfur_of(get_base_cost(item, amount));
}

std::vector<RaidCandidate> get_raid_candidates(const std::string& target, double health, bool include_hv)
{
    std::vector<RaidCandidate> candidates;
    const bool fire_allowed = target_allows_fire(target);
    for (const auto& [item, entry] : DATA) {
        const auto damage = get_damage_against_target(item, target);
        if (!damage || !(*damage > 0))
            continue;
        if (!fire_allowed && is_fire_raid_item(item))
            continue;
        if (!include_hv && (is_hv_raid_item(item) || is_special_raid_item(item)))
            continue;
        const double needed = std::ceil(health / *damage);
        if (!(needed <= static_cast<double>(MAX_RAID_ITEMS_PER_PART)))
            continue;
        candidates.push_back({item, *damage});
    }
    return candidates;
}

std::optional<RaidMix> get_best_raid_mix(const std::string& target, bool include_hv)
{
    const auto health = get_structure_health(target);
    if (!health || *health == 0)
        return std::nullopt;
    const std::vector<RaidCandidate> candidates = get_raid_candidates(target, *health, include_hv);
    if (candidates.empty())
        return std::nullopt;

    // Counts below -2 enumerate nothing, exactly like -2; the floor keeps the conversion defined.
    auto needed = [&](const RaidCandidate& c) {
        return static_cast<std::int64_t>(std::max(-2.0, std::ceil(*health / c.damage)));
    };

    BestPlan best(*health);
    for (const RaidCandidate& c : candidates)
        for (std::int64_t count = 1; count <= needed(c) + 2; ++count)
            best.consider({{&c, count}});
    for (const RaidCandidate& p : candidates) {
        for (std::int64_t first = 0; first <= needed(p) + 1; ++first) {
            const double remaining = *health - static_cast<double>(first) * p.damage;
            if (remaining <= 0) {
                best.consider({{&p, first}});
                continue;
            }
            for (const RaidCandidate& s : candidates) {
                if (&s == &p)
                    continue;
                const auto second = std::max<std::int64_t>(
                    1, static_cast<std::int64_t>(std::ceil(remaining / s.damage)));
                best.consider({{&p, first}, {&s, second}});
            }
        }
    }
    return best.take();
}

}  // namespace cw
