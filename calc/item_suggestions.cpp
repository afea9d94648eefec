#include "calc/item_suggestions.h"

#include <algorithm>
#include <unordered_map>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_aliases.h"
#include "calc/name_form.h"

namespace cw {
namespace {

// How well one name answers the typed words; lower is better, `none` not at all.
enum class Fit { whole_prefix, word_prefixes, inside, none };

bool begins_a_word(const std::string& name, const std::string& word)
{
    for (std::size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1))
        if (at == 0 || name[at - 1] == ' ')
            return true;
    return false;
}

Fit fit_of(const std::string& name, const std::string& typed, const std::vector<std::string>& words)
{
    if (name.starts_with(typed))
        return Fit::whole_prefix;
    bool every_word_begins = true;
    for (const std::string& word : words) {
        if (name.find(word) == std::string::npos)
            return Fit::none;
        every_word_begins = every_word_begins && begins_a_word(name, word);
    }
    return every_word_begins ? Fit::word_prefixes : Fit::inside;
}

}  // namespace

ItemSuggestions::ItemSuggestions()
{
    std::unordered_map<std::string, std::vector<std::string>> aliases;
    for (const NameAlias& alias : NAME_ALIASES)
        aliases[alias.item].push_back(name_form(alias.name));
    for (const std::string& item : get_searchable_item_names()) {
        Entry entry{item, {}, {name_form(pretty_name(item))}};
        entry.names.push_back(name_form(item));
        if (const auto found = aliases.find(item); found != aliases.end())
            entry.names.insert(entry.names.end(), found->second.begin(), found->second.end());
        entry.sort_key = entry.names.front() + '\n' + item;
        entries_.push_back(std::move(entry));
    }
}

std::vector<std::string> ItemSuggestions::matches(const std::string& typed_text) const
{
    const std::string typed = name_form(typed_text);
    if (typed.empty())
        return {};
    const std::vector<std::string> words = split_words(typed);
    std::vector<std::pair<Fit, const Entry*>> found;
    for (const Entry& entry : entries_) {
        Fit best = Fit::none;
        for (const std::string& name : entry.names)
            best = std::min(best, fit_of(name, typed, words));
        if (best != Fit::none)
            found.emplace_back(best, &entry);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->sort_key < b.second->sort_key;
    });
    std::vector<std::string> items;
    items.reserve(found.size());
    for (const auto& [fit, entry] : found)
        items.push_back(entry->item);
    return items;
}

}  // namespace cw
