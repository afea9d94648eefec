#include "cli/report.h"

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"
#include "calc/results_page.h"
#include "calc/search_input.h"

namespace cw::cli {
namespace {

using json = nlohmann::ordered_json;

template <typename T>
json optional_to_json(const std::optional<T>& answer)
{
    return answer ? to_json(*answer) : json(nullptr);
}

}  // namespace

json to_json(const Amount& value)
{
    if (value.is_whole())
        return value.whole_value();
    if (value.is_real())
        return value.real_value();
    return value.other_text();
}

json to_json(const AmountMap& map)
{
    json object = json::object();
    for (const auto& [key, value] : map)
        object[key] = to_json(value);
    return object;
}

json build_report(const Options& options)
{
    const SearchValues search = read_search_text(options.text, options.amount);
    const std::string& item = search.item;
    const std::int64_t amount = search.amount;

    json report = json::object();
    report["text"] = options.text;
    report["item"] = item;
    report["amount"] = amount;
    report["found"] = !item.empty() && DATA.contains(item);
    report["display_name"] = pretty_name(item);
    report["craft_yield"] = get_craft_yield(item);
    report["crafts_needed"] = get_crafts_needed(item, amount);
    report["direct_recipe"] = to_json(get_direct_recipe(item, amount));
    report["base_cost"] = to_json(get_base_cost(item, amount));
    report["recycle"] = optional_to_json(get_recycle(item, amount));
    report["damage"] = optional_to_json(get_damage(item, amount));
    // raid answers
    // results page
    report["raid_card"] = optional_to_json(get_raid_card_data(item, amount, options.include_hv));
    return report;
}

std::string build_html_page(const Options& options)
{
    const SearchValues search = read_search_text(options.text, options.amount);
    return build_results_page(search, page_options(options), selected_theme(options)).html;
}

}  // namespace cw::cli
