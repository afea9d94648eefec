#include "calc/raid_mix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"
#include "calc/raid_prices.h"
#include "calc/structures.h"

namespace cw {
namespace {

// Counts below -2 enumerate nothing, exactly like -2; the floor keeps the conversion defined.
std::int64_t count_for(double health, double damage)
{
    return static_cast<std::int64_t>(std::max(-2.0, std::ceil(health / damage)));
}

// A target's raid-map row for an item listed on its own (not inside a combination).
struct RaidRow {
    const std::string* key = nullptr;  // as in the map
    const Amount* count = nullptr;
    bool combined = false;             // a continuation key follows it
};

RaidRow raid_row_of(const std::string& item, const std::string& target)
{
    const RaidEntry* entry = RAID.find(target);
    if (!entry)
        return {};
    for (auto row = entry->raid.begin(); row != entry->raid.end(); ++row) {
        if (row->first.starts_with("+") || canonicalize_item_name(trim_text(row->first)) != item)
            continue;
        const auto next = std::next(row);
        return {&row->first, &row->second, next != entry->raid.end() && next->first.starts_with("+")};
    }
    return {};
}

// The candidates depend only on the tables, so they are found once per target and load.
const std::vector<RaidCandidate>& cached_candidates(const std::string& target, double health, bool include_hv)
{
    thread_local std::uint64_t generation = 0;
    thread_local std::map<std::pair<std::string, bool>, std::vector<RaidCandidate>> by_target;
    if (generation != game_data_generation()) {
        by_target.clear();
        generation = game_data_generation();
    }
    auto found = by_target.find({target, include_hv});
    if (found == by_target.end())
        found = by_target.emplace(std::pair{target, include_hv}, get_raid_candidates(target, health, include_hv)).first;
    return found->second;
}

// What a plan is judged by, in order; the smaller key wins, a tie keeps the earlier plan.
struct Key {
    std::int64_t sulfur;
    double overkill;
    std::int64_t items;
    std::size_t kinds;
    auto operator<=>(const Key&) const = default;
};

struct PricedCandidate {
    const RaidCandidate* candidate;
    RaidPriceCache::Item* prices;
    std::int64_t needed;         // ceil(health / damage)
    std::int64_t price_of_one;   // sulfur of a single piece
    bool grows;                  // the price never falls as the count grows
};

struct Part {
    const PricedCandidate* item;
    std::int64_t count;
    std::int64_t sulfur;
};

// Keeps the best plan. Plans come priced from the cache; the full answer, with its raw
// materials, is built only for a plan that becomes the best.
class BestPlan {
public:
    explicit BestPlan(double health) : health_(health) {}

    bool has_best() const { return best_.has_value(); }
    // True when a plan at this price cannot become the best, whatever its overkill.
    bool too_dear(std::int64_t sulfur) const { return best_ && sulfur > key_.sulfur; }

    // total_damage is the plan's damage summed in plan order; second.item may be null.
    void offer(const Part& first, const Part& second, double total_damage)
    {
        if (total_damage < health_)
            return;
        const std::int64_t sulfur = second.item ? saturating_add(first.sulfur, second.sulfur) : first.sulfur;
        if (too_dear(sulfur))
            return;
        const Key key{sulfur, round_to_places(total_damage - health_, 3),
                      second.item ? saturating_add(first.count, second.count) : first.count,
                      second.item ? 2u : 1u};
        if (best_ && !(key < key_))
            return;
        key_ = key;
        best_ = build(first, second, total_damage);
    }

    std::optional<RaidMix> take() { return std::move(best_); }

private:
    RaidMix build(const Part& first, const Part& second, double total_damage) const
    {
        RaidMix mix;
        for (const Part* part : {&first, &second}) {
            if (!part->item)
                continue;
            const std::string& item = part->item->candidate->item;
            mix.parts.emplace_back(item, part->count);
            mix.plan.set(item, Amount::whole(part->count));
            mix.base_cost.add_all(get_base_cost(item, part->count));
        }
        mix.total_damage = round_to_places(total_damage, 3);
        mix.overkill = key_.overkill;
        mix.sulfur = key_.sulfur;
        return mix;
    }

    double health_;
    Key key_{};
    std::optional<RaidMix> best_;
};

// Plans of one item: only counts whose damage reaches the health can be kept, and as the
// damage grows with the count they are the last few of the range.
void single_item_plans(const PricedCandidate& c, double health, BestPlan& best)
{
    const double damage = c.candidate->damage;
    std::int64_t count = std::max<std::int64_t>(1, c.needed);
    while (count > 1 && static_cast<double>(count - 1) * damage >= health)
        --count;
    for (; count <= c.needed + 2; ++count)
        best.offer({&c, count, c.prices->sulfur(count)}, {}, 0.0 + static_cast<double>(count) * damage);
}

// Plans of a primary and one other item. A first count of 0 gives a plan of the other item
// alone, and a first count that reaches the health alone a plan of the primary alone; both were
// met in the single-item pass with the same key, so they can never replace the best. Where
// prices only grow with the count, a plan whose parts already cost more than the best is
// skipped without being priced in full.
void two_item_plans(const std::vector<PricedCandidate>& all, std::size_t primary, double health,
                    BestPlan& best)
{
    const PricedCandidate& p = all[primary];
    bool partners_grow = true;
    std::int64_t cheapest_partner = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i != primary) {
            partners_grow = partners_grow && all[i].grows;
            cheapest_partner = std::min(cheapest_partner, all[i].price_of_one);
        }
    }
    const bool can_stop_early = p.grows && partners_grow;

    for (std::int64_t first = 1; first <= p.needed + 1; ++first) {
        const double first_damage = static_cast<double>(first) * p.candidate->damage;
        const double remaining = health - first_damage;
        if (remaining <= 0)
            break;  // and so for every larger count
        const std::int64_t first_sulfur = p.prices->sulfur(first);
        if (can_stop_early && best.too_dear(saturating_add(first_sulfur, cheapest_partner)))
            break;  // prices only grow from here
        for (std::size_t i = 0; i < all.size(); ++i) {
            const PricedCandidate& s = all[i];
            if (i == primary || (s.grows && best.too_dear(saturating_add(first_sulfur, s.price_of_one))))
                continue;
            const std::int64_t second = std::max<std::int64_t>(1, count_for(remaining, s.candidate->damage));
            const std::int64_t second_sulfur = s.prices->sulfur(second);
            if (best.too_dear(saturating_add(first_sulfur, second_sulfur)))
                continue;
            best.offer({&p, first, first_sulfur}, {&s, second, second_sulfur},
                       0.0 + first_damage + static_cast<double>(second) * s.candidate->damage);
        }
    }
}

}  // namespace

std::int64_t get_sulfur_cost_for_amount(const std::string& item, std::int64_t amount)
{
    const AmountMap raw_cost = get_base_cost(item, amount);
    const Amount* sulfur = raw_cost.find("sulfur");
    return sulfur ? truncate_to_whole(*sulfur) : 0;
}

bool costs_sulfur(const std::string& item)
{
    return get_sulfur_cost_for_amount(item, 1) > 0;
}

std::optional<double> get_planning_damage(const std::string& item, const std::string& target, double health)
{
    const RaidRow row = raid_row_of(item, target);
    if (row.key && is_uncertain_raid_count(target, *row.key))
        return std::nullopt;
    if (const auto damage = get_damage_against_target(item, target))
        return damage;
    if (!row.key || row.combined || !row.count->is_number() || !(row.count->to_double() > 0) ||
        !(health > 0))
        return std::nullopt;
    const double count = std::ceil(row.count->to_double());
    double damage = health / count;
    // The quotient may round down; the count must still reach the health in the search's sums.
    while (damage * count < health)
        damage = std::nextafter(damage, std::numeric_limits<double>::infinity());
    return damage;
}

std::vector<RaidCandidate> get_raid_candidates(const std::string& target, double health, bool include_hv)
{
    std::vector<RaidCandidate> candidates;
    std::vector<std::int64_t> needed;
    const bool fire_allowed = target_allows_fire(target);
    for (const auto& [item, entry] : DATA) {
        const auto damage = get_planning_damage(item, target, health);
        if (!damage || !(*damage > 0) || !costs_sulfur(item))
            continue;
        if (!fire_allowed && is_fire_raid_item(item))
            continue;
        if (!include_hv && (is_hv_raid_item(item) || is_special_raid_item(item)))
            continue;
        if (!(std::ceil(health / *damage) <= static_cast<double>(MAX_RAID_ITEMS_PER_PART)))
            continue;
        candidates.push_back({item, *damage});
        needed.push_back(count_for(health, *damage));
    }
    // Over the plan limit, leave out the candidate that takes the most pieces (of equals, the
    // one met last) until the rest fit.
    auto plans = [&] {
        std::int64_t per_partner = 0;
        for (const std::int64_t n : needed)
            per_partner = saturating_add(per_partner, std::max<std::int64_t>(0, n + 2));
        return saturating_mul(per_partner, static_cast<std::int64_t>(candidates.size()));
    };
    while (plans() > MAX_RAID_PLANS) {
        const auto weakest = std::max_element(needed.rbegin(), needed.rend()).base() - 1;
        const auto index = weakest - needed.begin();
        needed.erase(weakest);
        candidates.erase(candidates.begin() + index);
    }
    return candidates;
}

std::optional<RaidMix> get_best_raid_mix(const std::string& target, bool include_hv)
{
    const auto health = get_structure_health(target);
    if (!health || *health == 0)
        return std::nullopt;
    const std::vector<RaidCandidate>& candidates = cached_candidates(target, *health, include_hv);
    if (candidates.empty())
        return std::nullopt;

    std::vector<PricedCandidate> priced;
    priced.reserve(candidates.size());
    for (const RaidCandidate& c : candidates) {
        RaidPriceCache::Item& prices = raid_price_cache().item(c.item);
        priced.push_back({&c, &prices, count_for(*health, c.damage), prices.sulfur(1),
                          prices.price_grows_with_count()});
    }

    BestPlan best(*health);
    for (const PricedCandidate& c : priced)
        single_item_plans(c, *health, best);
    for (std::size_t primary = 0; primary < priced.size(); ++primary)
        two_item_plans(priced, primary, *health, best);
    return best.take();
}

RaidMix plan_for_pieces(const RaidMix& one, std::int64_t pieces)
{
    if (pieces <= 1)
        return one;
    RaidMix all;
    all.pieces = saturating_mul(one.pieces, pieces);
    for (const auto& [item, count] : one.parts) {
        const std::int64_t total = saturating_mul(count, pieces);
        all.parts.emplace_back(item, total);
        all.plan.set(item, Amount::whole(total));
        const AmountMap raw = get_base_cost(item, total);
        all.base_cost.add_all(raw);
        const Amount* sulfur = raw.find("sulfur");
        all.sulfur = saturating_add(all.sulfur, sulfur ? truncate_to_whole(*sulfur) : 0);
    }
    const auto factor = static_cast<double>(pieces);
    all.total_damage = round_to_places(one.total_damage * factor, 3);
    all.overkill = round_to_places(one.overkill * factor, 3);
    return all;
}

}  // namespace cw
