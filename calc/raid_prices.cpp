#include "calc/raid_prices.h"

#include <unordered_set>

#include "calc/game_data.h"
#include "calc/raid_mix.h"

namespace cw {
namespace {

// Walks every recipe under the item once (a cycle in bad data is walked once too).
bool no_negative_amounts(const std::string& key, std::unordered_set<std::string>& seen)
{
    if (!seen.insert(key).second)
        return true;
    const ItemEntry* entry = DATA.find(key);
    if (!entry || !entry->craft)
        return true;
    for (const auto& [ingredient, amount] : *entry->craft) {
        if (!amount.is_number() || !(amount.to_double() >= 0))
            return false;
        if (!no_negative_amounts(ingredient, seen))
            return false;
    }
    return true;
}

}  // namespace

RaidPriceCache::Item::Item(std::string key) : key_(std::move(key))
{
    std::unordered_set<std::string> seen;
    grows_ = no_negative_amounts(key_, seen);
}

std::int64_t RaidPriceCache::Item::work_out(std::int64_t count)
{
    // Counts outside what a search asks for are worked out without being kept.
    if (count < 0 || count > MAX_RAID_ITEMS_PER_PART + 2)
        return get_sulfur_cost_for_amount(key_, count);
    const auto index = static_cast<std::size_t>(count);
    if (index >= by_count_.size())
        by_count_.resize(index + 1, unknown_price);
    if (by_count_[index] == unknown_price)
        by_count_[index] = get_sulfur_cost_for_amount(key_, count);
    return by_count_[index];
}

RaidPriceCache::Item& RaidPriceCache::item(const std::string& key)
{
    if (generation_ != game_data_generation()) {
        items_.clear();
        generation_ = game_data_generation();
    }
    auto found = items_.find(key);
    if (found == items_.end())
        found = items_.emplace(key, Item(key)).first;
    return found->second;
}

RaidPriceCache& raid_price_cache()
{
    thread_local RaidPriceCache cache;
    return cache;
}

}  // namespace cw
