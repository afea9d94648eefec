#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cw {

// What players type is read as an item by the first of these rules that answers.
enum class MatchRule {
    none,
    key,           // the item key as typed, or an alternative key ("c4", "wooden_door")
    joined_words,  // the words joined by "_" ("stone wall")
    display_name,  // the display name, whatever the case, punctuation and spacing
    shortname,     // the game's short name ("explosive.timed")
    alias,         // a name players use, from the aliases file ("hqm", "tc")
    close_match,   // one item a typo or two away ("satchell", "rockit")
};

// The rule's name as reports give it ("display_name"); empty text for none.
const char* match_rule_name(MatchRule rule);

struct NameMatch {
    std::string item;  // an item key of the game data; empty when no rule answered
    MatchRule rule = MatchRule::none;
    explicit operator bool() const { return rule != MatchRule::none; }
    bool operator==(const NameMatch&) const = default;
};

// The rules that take the name as it stands: key, joined words, display name, short name,
// alias, in that order.
NameMatch match_name_exactly(const std::string& name);
// The close match: the item whose names come nearest the name, when it is the only one that
// near and no farther than two slips (one for names of three to five letters, none for
// shorter ones).
NameMatch match_name_closely(const std::string& name);
// All the rules in order.
NameMatch resolve_item_name(const std::string& name);

// Items the name may have meant when no rule answers, best first, at most limit: those a
// few slips away, nearest first, then those with a word beginning with each typed word.
// Nothing for a name of fewer than two letters or digits.
std::vector<std::string> did_you_mean_candidates(const std::string& name, std::size_t limit = 5);

}  // namespace cw
