#include "calc/name_resolution.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "calc/builtin_tables.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_aliases.h"
#include "calc/name_form.h"
#include "calc/typo_distance.h"

namespace cw {
namespace {

// One name form of an item: its key, its display name, an alternative key or an alias.
struct KnownName {
    std::string form;
    std::string item;
    std::vector<std::string> words;
};

std::vector<std::string> words_of(const std::string& form)
{
    std::vector<std::string> words;
    for (std::size_t start = 0; start < form.size();) {
        const std::size_t end = std::min(form.find(' ', start), form.size());
        words.push_back(form.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Lookups built from the tables once per load of the game data.
struct NameIndex {
    bool built = false;
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::string> by_display_name;  // compact form → key
    std::unordered_map<std::string, std::string> by_shortname;     // lower case → key
    std::unordered_map<std::string, std::string> by_alias;         // compact form → key
    std::vector<KnownName> names;
    std::size_t longest_form = 0;
};

void add_known_name(NameIndex& index, std::unordered_set<std::string>& seen,
                    const std::string& text, const std::string& item)
{
    std::string form = name_form(text);
    if (form.empty() || !seen.insert(item + '\n' + form).second)
        return;
    index.longest_form = std::max(index.longest_form, form.size());
    std::vector<std::string> words = words_of(form);
    index.names.push_back({std::move(form), item, std::move(words)});
}

NameIndex build_name_index()
{
    NameIndex index;
    std::unordered_set<std::string> seen;
    for (const auto& [key, entry] : DATA) {
        // An alternative key in the items file stands for its canonical item, never itself.
        if (is_hidden_search_alias(key))
            continue;
        const std::string display = pretty_name(key);
        if (std::string form = compact_name_form(display); !form.empty())
            index.by_display_name.emplace(std::move(form), key);
        if (entry.shortname)
            if (std::string shortname = lower_text(trim_text(*entry.shortname)); !shortname.empty())
                index.by_shortname.emplace(std::move(shortname), key);
        add_known_name(index, seen, key, key);
        add_known_name(index, seen, display, key);
    }
    for (const auto& [alternative, canonical] : CANONICAL_ITEM_ALIASES())
        if (DATA.contains(canonical))
            add_known_name(index, seen, alternative, canonical);
    for (const NameAlias& alias : NAME_ALIASES) {
        index.by_alias.emplace(compact_name_form(alias.name), alias.item);
        add_known_name(index, seen, alias.name, alias.item);
    }
    return index;
}

const NameIndex& name_index()
{
    static NameIndex index;
    if (!index.built || index.generation != game_data_generation()) {
        index = build_name_index();
        index.built = true;
        index.generation = game_data_generation();
    }
    return index;
}

const std::string* find_in(const std::unordered_map<std::string, std::string>& map,
                           const std::string& key)
{
    if (key.empty())
        return nullptr;
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

std::size_t letter_count(const std::string& form)
{
    return static_cast<std::size_t>(std::count_if(form.begin(), form.end(), [](char c) { return c != ' '; }));
}

// How many slips a typed name may hold: one for every three letters, at most two. None in
// a name of one or two letters, where any two-letter name is two slips from any other.
std::size_t slip_limit(const std::string& form)
{
    return std::min<std::size_t>(2, letter_count(form) / 3);
}

struct NearItem {
    std::string item;
    std::size_t distance;
};

// Every item with a name within limit slips of form, nearest first, then by display name.
std::vector<NearItem> near_items(const std::string& form, std::size_t limit)
{
    std::unordered_map<std::string, std::size_t> best;
    for (const KnownName& known : name_index().names) {
        const std::size_t distance = typo_distance(form, known.form, limit);
        if (distance > limit)
            continue;
        const auto [it, added] = best.emplace(known.item, distance);
        if (!added)
            it->second = std::min(it->second, distance);
    }
    std::vector<NearItem> items;
    for (const auto& [item, distance] : best)
        items.push_back({item, distance});
    std::sort(items.begin(), items.end(), [](const NearItem& a, const NearItem& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return std::pair(pretty_name(a.item), a.item) < std::pair(pretty_name(b.item), b.item);
    });
    return items;
}

// Whether each typed word begins a word of the name, no two on the same word. Longer typed
// words choose first: a shorter one that begins the same word begins the other choices too.
bool begins_words_of(const std::vector<std::string>& typed_by_length, const std::vector<std::string>& words)
{
    if (typed_by_length.size() > words.size())
        return false;
    std::vector<bool> taken(words.size(), false);
    for (const std::string& typed : typed_by_length) {
        bool placed = false;
        for (std::size_t i = 0; i < words.size() && !placed; ++i)
            if (!taken[i] && words[i].starts_with(typed))
                taken[i] = placed = true;
        if (!placed)
            return false;
    }
    return true;
}

// Items with a name in which every typed word begins a word, shortest display name first.
std::vector<std::string> items_with_words(const std::string& form)
{
    std::vector<std::string> typed_words = words_of(form);
    std::stable_sort(typed_words.begin(), typed_words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<std::string> items;
    for (const KnownName& known : name_index().names)
        if (begins_words_of(typed_words, known.words) &&
            std::find(items.begin(), items.end(), known.item) == items.end())
            items.push_back(known.item);
    std::sort(items.begin(), items.end(), [](const std::string& a, const std::string& b) {
        const std::string name_a = pretty_name(a), name_b = pretty_name(b);
        return std::tuple(name_a.size(), name_a, a) < std::tuple(name_b.size(), name_b, b);
    });
    return items;
}

}  // namespace

const char* match_rule_name(MatchRule rule)
{
    switch (rule) {
    case MatchRule::none:
        return "";
    case MatchRule::key:
        return "key";
    case MatchRule::joined_words:
        return "joined_words";
    case MatchRule::display_name:
        return "display_name";
    case MatchRule::shortname:
        return "shortname";
    case MatchRule::alias:
        return "alias";
    case MatchRule::close_match:
        return "close_match";
    }
    return "";
}

NameMatch match_name_exactly(const std::string& name)
{
    const std::string typed = lower_text(trim_text(name));
    if (typed.empty())
        return {};
    if (std::string key = canonicalize_item_name(typed); DATA.contains(key))
        return {std::move(key), MatchRule::key};
    if (const auto words = split_words(typed); words.size() > 1) {
        std::string joined = words.front();
        for (std::size_t i = 1; i < words.size(); ++i)
            joined += '_' + words[i];
        if (std::string key = canonicalize_item_name(joined); DATA.contains(key))
            return {std::move(key), MatchRule::joined_words};
    }
    const NameIndex& index = name_index();
    const std::string compact = compact_name_form(typed);
    if (const std::string* key = find_in(index.by_display_name, compact))
        return {*key, MatchRule::display_name};
    if (const std::string* key = find_in(index.by_shortname, typed))
        return {*key, MatchRule::shortname};
    if (const std::string* key = find_in(index.by_alias, compact))
        return {*key, MatchRule::alias};
    return {};
}

NameMatch match_name_closely(const std::string& name)
{
    const std::string form = name_form(name);
    const std::size_t limit = slip_limit(form);
    if (limit == 0)
        return {};
    const std::vector<NearItem> items = near_items(form, limit);
    if (items.empty() || (items.size() > 1 && items[1].distance == items[0].distance))
        return {};
    return {items.front().item, MatchRule::close_match};
}

NameMatch resolve_item_name(const std::string& name)
{
    if (NameMatch match = match_name_exactly(name))
        return match;
    return match_name_closely(name);
}

std::vector<std::string> did_you_mean_candidates(const std::string& name, std::size_t limit)
{
    const std::string form = name_form(name);
    // A text longer than every name can begin no name's words, nor be a slip or two away.
    if (letter_count(form) < 2 || form.size() > name_index().longest_form + 2)
        return {};
    std::vector<std::string> candidates;
    const auto add = [&](const std::string& item) {
        if (candidates.size() < limit && std::find(candidates.begin(), candidates.end(), item) == candidates.end())
            candidates.push_back(item);
    };
    if (const std::size_t slips = slip_limit(form); slips > 0)
        for (const NearItem& near : near_items(form, slips))
            add(near.item);
    for (const std::string& item : items_with_words(form))
        add(item);
    return candidates;
}

}  // namespace cw
