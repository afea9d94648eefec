#include "calc/search_input.h"

#include <algorithm>

#include "calc/game_data.h"
#include "calc/item_text.h"

namespace cw {

SearchValues read_search_text(const std::string& text, std::int64_t amount_box_value)
{
    const std::int64_t box_amount = std::max<std::int64_t>(1, amount_box_value);
    const std::string cleaned = trim_text(lower_text(text));
    if (cleaned.empty())
        return {"", box_amount};
    const ParsedText parsed = parse(cleaned);
    const std::string item = canonicalize_item_name(parsed.item);
    if (cleaned != item)
        return {item, std::max<std::int64_t>(1, parsed.amount)};
    return {item, box_amount};
}

}  // namespace cw
