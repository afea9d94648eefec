#include "cli/report.h"

#include "cli/plan_report.h"

#include "calc/card_notes.h"
#include "calc/eco_raid.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/name_resolution.h"
#include "calc/queries.h"
#include "calc/raid_mix.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "calc/structures.h"

namespace cw::cli {
namespace {

using json = nlohmann::ordered_json;

template <typename T>
json optional_to_json(const std::optional<T>& answer)
{
    return answer ? to_json(*answer) : json(nullptr);
}

json eco_to_json(const std::optional<EcoRaidAnswer>& eco)
{
    if (!eco)
        return nullptr;
    json methods = json::object();
    for (const auto& [key, method] : *eco)
        methods[key] = {{"count", method.count},
                        {"display_name", method.display_name},
                        {"detail", method.detail},
                        {"raw_cost", to_json(method.raw_cost)}};
    return methods;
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

json notes_to_json(const RowNotes& notes)
{
    json object = json::object();
    for (const auto& [key, note] : notes)
        object[key] = note;
    return object;
}

json to_json(const RaidMix& mix)
{
    json parts = json::array();
    for (const auto& [item, count] : mix.parts)
        parts.push_back(json::array({item, count}));
    return {{"plan", to_json(mix.plan)},
            {"parts", parts},
            {"total_damage", mix.total_damage},
            {"overkill", mix.overkill},
            {"sulfur", mix.sulfur},
            {"base_cost", to_json(mix.base_cost)},
            {"pieces", mix.pieces}};
}

json build_report(const Options& options)
{
    const SearchValues search = read_search_text(options.text, options.amount);
    if (!search.target_list.empty())
        return build_plan_report(options.text, search.target_list, options.include_hv);
    const std::string& item = search.item;
    const std::int64_t amount = search.amount;

    json report = json::object();
    report["text"] = options.text;
    report["item"] = item;
    report["amount"] = amount;
    report["found"] = !item.empty() && DATA.contains(item);
    report["matched_by"] =
        search.matched_by == MatchRule::none ? json(nullptr) : json(match_rule_name(search.matched_by));
    report["did_you_mean"] = DATA.contains(item) ? json::array() : json(did_you_mean_candidates(item));
    report["display_name"] = pretty_name(item);
    report["craft_yield"] = get_craft_yield(item);
    report["crafts_needed"] = get_crafts_needed(item, amount);
    report["direct_recipe"] = to_json(get_direct_recipe(item, amount));
    report["base_cost"] = to_json(get_base_cost(item, amount));
    report["recycle"] = optional_to_json(get_recycle(item, amount));
    report["damage"] = optional_to_json(get_damage(item, amount));
    // raid answers
    report["damage_title"] = get_damage_title(item, amount);
    const auto health = get_structure_health(item);
    report["health"] = health ? json(*health) : json(nullptr);
    report["total_health"] = health ? json(*health * static_cast<double>(amount)) : json(nullptr);
    const AmountMap* raid = get_raid(item);
    report["raid"] = raid ? to_json(*raid) : json(nullptr);
    report["reverse_raid"] = optional_to_json(get_reverse_raid_options(item));
    const auto raid_card = get_raid_card_data(item, amount, options.include_hv);
    report["raid_card"] = optional_to_json(raid_card);
    report["raid_card_notes"] = raid_card ? notes_to_json(get_raid_card_notes(item, *raid_card)) : json(nullptr);
    if (options.eco)
        report["eco_raid"] = eco_to_json(get_eco_raid_methods(item, amount));
    const auto one = get_best_raid_mix(item, options.include_hv);
    report["cheapest"] = one ? to_json(plan_for_pieces(*one, amount)) : json(nullptr);
    return report;
}

std::string build_html_page(const Options& options)
{
    const SearchValues search = read_search_text(options.text, options.amount);
    return build_results_page(search, page_options(options), selected_theme(options)).html;
}

}  // namespace cw::cli
