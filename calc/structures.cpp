#include "calc/structures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/structure_tables.h"

namespace cw {
namespace {

bool contains_key(const std::vector<std::string>& keys, const std::string& key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::optional<double> numeric_health(const std::string& key)
{
    const ItemEntry* entry = DATA.find(key);
    if (!entry || !entry->health.is_number())
        return std::nullopt;
    return entry->health.get<double>();
}

// Rounds a positive count up to a whole number, saturating instead of overflowing.
std::int64_t ceil_to_whole(double value)
{
    const double up = std::ceil(value);
    if (!(up < 9.2e18))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(up);
}

std::string upper_text(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The key, display name and short name in lower case, for the marker tests.
std::string marker_text(const std::string& key)
{
    std::string display;
    std::string shortname;
    if (const ItemEntry* entry = DATA.find(key)) {
        display = entry->display_name.value_or("");
        shortname = entry->shortname.value_or("");
    }
    return lower_text(key) + " " + lower_text(display) + " " + lower_text(shortname);
}

bool has_any_marker(const std::string& text, const std::vector<std::string>& markers)
{
    return std::any_of(markers.begin(), markers.end(),
                       [&](const std::string& marker) { return text.find(marker) != std::string::npos; });
}

// Listed targets first in their fixed order, then the rest by display name; equal names keep
// the order in which they were found.
AmountMap in_display_order(const AmountMap& options)
{
    AmountMap ordered;
    for (const std::string& key : RAID_TARGET_DISPLAY_ORDER())
        if (const Amount* count = options.find(key))
            ordered.set(key, *count);
    std::vector<std::pair<std::string, const AmountMap::Entry*>> unlisted;
    for (const auto& entry : options)
        if (!contains_key(RAID_TARGET_DISPLAY_ORDER(), entry.first))
            unlisted.emplace_back(pretty_name(entry.first), &entry);
    std::stable_sort(unlisted.begin(), unlisted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : unlisted)
        ordered.set(entry->first, entry->second);
    return ordered;
}

}  // namespace

std::vector<std::string> get_structure_aliases(const std::string& key)
{
    std::vector<std::string> aliases{key};
    for (const auto& [row_key, alternatives] : STRUCTURE_ALIAS_SETS()) {
        if (row_key != key)
            continue;
        for (const std::string& alternative : alternatives)
            if (!contains_key(aliases, alternative))
                aliases.push_back(alternative);
        break;
    }
    return aliases;
}

std::optional<double> get_structure_health(const std::string& key)
{
    if (const auto own = numeric_health(key))
        return own;
    const std::vector<std::string> aliases = get_structure_aliases(key);
    for (const std::string& alias : aliases)
        if (const auto health = numeric_health(alias))
            return health;
    for (const std::string& alias : aliases)
        for (const auto& [fallback_key, health] : fallback_health())
            if (fallback_key == alias)
                return health;
    return std::nullopt;
}

bool is_structure_item(const std::string& key)
{
    return get_structure_health(key).has_value();
}

std::string canonicalize_structure_name(const std::string& key)
{
    for (const auto& [alternative, canonical] : CANONICAL_STRUCTURE_ALIASES())
        if (alternative == key)
            return canonical;
    return key;
}

const AmountMap* get_raid(const std::string& target)
{
    const RaidEntry* entry = RAID.find(target);
    if (!entry || entry->raid.empty())
        return nullptr;
    return &entry->raid;
}

namespace {

// A target that lists a raid item, with the count of the item's first row there.
struct ListedTarget {
    const std::string* target;
    const Amount* count;
};

// For every raid item (its canonical key), the targets that list it, in the raid table's order:
// the reverse lookup asks this on every keystroke, and the table only changes on a load.
const std::vector<ListedTarget>* targets_listing(const std::string& item)
{
    thread_local std::uint64_t generation = 0;
    thread_local std::unordered_map<std::string, std::vector<ListedTarget>> index;
    if (generation != game_data_generation() || index.empty()) {
        index.clear();
        for (const auto& [target, entry] : RAID) {
            std::vector<std::string> seen;
            for (const auto& [method, count] : entry.raid) {
                if (!method.empty() && method.front() == '+')
                    continue;
                std::string key = canonicalize_item_name(trim_text(method));
                if (contains_key(seen, key))
                    continue;  // only a target's first row of an item counts
                index[key].push_back({&target, &count});
                seen.push_back(std::move(key));
            }
        }
        generation = game_data_generation();
    }
    const auto found = index.find(item);
    return found == index.end() ? nullptr : &found->second;
}

}  // namespace

std::optional<AmountMap> get_reverse_raid_options(const std::string& item_name)
{
    const std::string item = canonicalize_item_name(item_name);
    AmountMap options;

    // Counts the raid table lists win over counts worked out from damage.
    if (const auto* listed = targets_listing(item)) {
        for (const auto& [target_key, count] : *listed) {
            const std::string target = canonicalize_structure_name(*target_key);
            if (!is_structure_item(target))
                continue;
            if (count->is_number() && count->to_double() > 0)
                options.set(target, Amount::whole(count->is_whole() ? count->whole_value()
                                                                    : ceil_to_whole(count->real_value())));
        }
    }

    if (const ItemEntry* entry = DATA.find(item); entry && entry->damage) {
        for (const auto& [damage_key, damage] : *entry->damage) {
            if (!damage.is_number() || !(damage.to_double() > 0))
                continue;
            const std::string target = canonicalize_structure_name(damage_key);
            if (options.contains(target))
                continue;
            const auto health = get_structure_health(target);
            // A health of 0 (or a negative one, which no real piece has) gives no count.
            if (!health || !(*health > 0))
                continue;
            options.set(target, Amount::whole(ceil_to_whole(*health / damage.to_double())));
        }
    }

    if (options.empty())
        return std::nullopt;
    return in_display_order(options);
}

std::optional<double> get_damage_against_target(const std::string& raid_item,
                                                const std::string& target)
{
    const ItemEntry* entry = DATA.find(raid_item);
    if (!entry || !entry->damage)
        return std::nullopt;
    std::vector<std::string> keys = get_structure_aliases(target);
    if (const ItemEntry* piece = DATA.find(target); piece && piece->damage_as)
        keys.push_back(*piece->damage_as);
    for (const std::string& key : keys)
        if (const Amount* damage = entry->damage->find(key); damage && damage->is_number())
            return damage->to_double();
    return std::nullopt;
}

std::size_t count_pieces_taking_damage_as(const std::string& target)
{
    // Asked for every row of a damage card: counted once per load.
    thread_local std::uint64_t generation = 0;
    thread_local std::unordered_map<std::string, std::size_t> counts;
    if (generation != game_data_generation()) {
        counts.clear();
        for (const auto& [key, entry] : DATA)
            if (entry.damage_as)
                ++counts[*entry.damage_as];
        generation = game_data_generation();
    }
    const auto found = counts.find(target);
    return found == counts.end() ? 0 : found->second;
}

bool is_uncertain_raid_count(const std::string& target, const std::string& method)
{
    const RaidEntry* entry = RAID.find(target);
    return entry && contains_key(entry->uncertain, method);
}

bool is_loot_only(const std::string& item)
{
    const ItemEntry* entry = DATA.find(item);
    return entry && (!entry->craft || entry->craft->empty());
}

bool is_fire_raid_item(const std::string& key)
{
    return contains_key(FIRE_RAID_ITEMS(), key);
}

bool target_allows_fire(const std::string& key)
{
    return contains_key(FIRE_DAMAGEABLE_TARGETS(), key);
}

bool is_soft_side_target(const std::string& key)
{
    return contains_key(SOFT_SIDE_TARGETS(), key);
}

bool is_hv_raid_item(const std::string& key)
{
    return has_any_marker(marker_text(key), hv_markers());
}

bool is_special_raid_item(const std::string& key)
{
    return has_any_marker(marker_text(key), special_markers());
}

std::string get_damage_title(const std::string& item, std::int64_t amount)
{
    const ItemEntry* entry = DATA.find(item);
    if (!entry || !entry->damage || entry->damage->empty())
        return "DAMAGE";
    const auto& words = STRUCTURE_DAMAGE_WORDS();
    const bool structure_damage =
        std::any_of(entry->damage->begin(), entry->damage->end(), [&](const AmountMap::Entry& row) {
            return has_any_marker(row.first, words);
        });
    if (!structure_damage)
        return "WEAPON DAMAGE";
    return "STRUCTURE DAMAGE (PER " + std::to_string(amount) + " " + upper_text(pretty_name(item)) + ")";
}

}  // namespace cw
