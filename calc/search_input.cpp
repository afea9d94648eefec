#include "calc/search_input.h"

#include <algorithm>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/target_list.h"

namespace cw {

SearchValues read_search_text(const std::string& text, std::int64_t amount_box_value)
{
    const std::int64_t box_amount = std::max<std::int64_t>(1, amount_box_value);
    const std::string cleaned = trim_text(lower_text(text));
    if (cleaned.empty())
        return {"", box_amount};
    if (is_target_list(cleaned)) {
        // Each target carries its own amount; the amount box is for a single search.
        const TargetList list = read_target_list(cleaned);
        if (list.found.empty() && list.unresolved.empty())
            return {"", box_amount};
        return {target_list_entry(list), 1, MatchRule::none, cleaned};
    }
    const ParsedText parsed = parse(cleaned);
    const std::int64_t typed_amount = std::max<std::int64_t>(1, parsed.amount);
    const bool amount_typed = parsed.item != cleaned;

    NameMatch match = match_name_exactly(parsed.item);
    if (match.rule == MatchRule::key) {
        // Only the text that is exactly a key takes the amount box's value.
        return {match.item, cleaned != match.item ? typed_amount : box_amount, MatchRule::key};
    }
    if (!match && amount_typed)
        if (NameMatch whole = match_name_exactly(cleaned))
            return {whole.item, box_amount, whole.rule};
    if (!match)
        match = match_name_closely(parsed.item);
    if (match)
        return {match.item, amount_typed ? typed_amount : box_amount, match.rule};

    const std::string item = canonicalize_item_name(parsed.item);
    return {item, cleaned != item ? typed_amount : box_amount};
}

}  // namespace cw
