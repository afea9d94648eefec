#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace cw {

// Sulfur prices of raid items by count, kept between searches. The tables are read-only after
// loading, so a price once worked out stays right until the next load, which empties the cache.
class RaidPriceCache {
public:
    // The prices of one item; the reference stays valid until the next load of the game data.
    class Item {
    public:
        // get_sulfur_cost_for_amount(item, count), worked out once per count.
        std::int64_t sulfur(std::int64_t count)
        {
            if (count >= 0 && static_cast<std::size_t>(count) < by_count_.size() &&
                by_count_[static_cast<std::size_t>(count)] != unknown_price)
                return by_count_[static_cast<std::size_t>(count)];
            return work_out(count);
        }
        // True when no recipe amount under the item is negative, so its price never falls as
        // the count grows and is never below 0: the search may then skip plans by price.
        bool price_grows_with_count() const { return grows_; }

    private:
        friend class RaidPriceCache;
        explicit Item(std::string key);
        std::int64_t work_out(std::int64_t count);
        static constexpr std::int64_t unknown_price = std::numeric_limits<std::int64_t>::min();
        std::string key_;
        bool grows_ = true;
        std::vector<std::int64_t> by_count_;  // unknown_price where not yet worked out
    };

    Item& item(const std::string& key);

private:
    std::uint64_t generation_ = 0;
    std::unordered_map<std::string, Item> items_;
};

// One cache per thread: the calculator runs on the GUI thread, tests and benchmarks may not.
RaidPriceCache& raid_price_cache();

}  // namespace cw
