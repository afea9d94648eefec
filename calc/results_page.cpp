#include "calc/results_page.h"

#include "calc/card_markup.h"
#include "calc/cards.h"
#include "calc/game_data.h"
#include "calc/name_resolution.h"
#include "calc/queries.h"
#include "calc/raid_plan.h"
#include "calc/raid_plan_page.h"
#include "calc/search_links.h"
#include "calc/structures.h"

namespace cw {

using namespace card_markup;

namespace {

// A mix whose overkill is this small counts as exact.
constexpr double exact_mix_overkill = 0.0001;

std::string block(const std::string& style, const std::string& text)
{
    return "<div style=\"" + style + "\">" + text + "</div>\n";
}

std::string themed_style(const std::string& color, const std::string& rest)
{
    return "color:" + color + "; " + rest;
}

std::string craft_yield_line(const std::string& item, std::int64_t amount)
{
    const std::int64_t yield = get_craft_yield(item);
    if (yield <= 1)
        return {};
    const std::int64_t crafts = get_crafts_needed(item, amount);
    return block("color:#94a3b8; font-size:13px; margin-top:-4px; margin-bottom:8px;",
                 "Craft yield: " + std::to_string(yield) + " per craft \u2022 Crafts needed for x" +
                     std::to_string(amount) + ": " + std::to_string(crafts) +
                     " \u2022 Total produced: " + std::to_string(saturating_mul(crafts, yield)));
}

std::string no_sections_block()
{
    return block("color:#f87171; font-size:16px; font-weight:800; margin-top:12px;",
                 "No sections selected") +
           block("color:#94a3b8; margin-top:6px;", "Turn on one or more filters, or press Show All.");
}

bool has_rows(const std::optional<AmountMap>& map) { return map && !map->empty(); }

std::string no_match_heading()
{
    return block("color:#f87171; font-size:18px; font-weight:800;", "No item found");
}

}  // namespace

std::string build_welcome_html(const Theme& theme)
{
    std::string html =
        block(themed_style(theme.text, "font-size:22px; font-weight:900; margin-bottom:10px;"),
              "Search any item") +
        block(themed_style(theme.muted, "margin-bottom:8px; font-size:14px;"),
              "Type a Rust item or structure to see crafting cost, raid cost, recycle value, and "
              "damage info.") +
        block(themed_style(theme.accent2, "font-weight:800; margin-bottom:4px;"), "Examples");
    for (const char* example : {"c4", "garage_door", "sheet_metal_double_door", "rocket 4"})
        html += block("color:" + theme.text + ";", std::string("\u2022 ") + example);
    return html;
}

std::string build_no_match_html()
{
    return no_match_heading() + block("color:#94a3b8; margin-top:6px;",
                                      "Try typing part of the item name and click a suggestion.");
}

std::string build_did_you_mean_html(const std::vector<std::string>& candidates, const Theme& theme)
{
    std::string rows;
    for (const std::string& item : candidates)
        rows += card_markup::div(card_markup::row_style,
                                 "<a href=\"" + search_link(item) + "\" style=\"text-decoration:none;\">" +
                                     build_item_label_html(item, suggestion_value_color, 28) + "</a>");
    return no_match_heading() + format_card_html("DID YOU MEAN", rows, theme.accent2, theme.accent2);
}

std::optional<AmountMap> get_raid_card_data(const std::string& item, std::int64_t amount,
                                            bool include_hv)
{
    if (get_structure_health(item)) {
        const AmountMap* methods = get_raid(item);
        if (!methods)
            return std::nullopt;
        AmountMap scaled;
        for (const auto& [key, count] : *methods) {
            if (!include_hv && (is_hv_raid_item(key) || is_special_raid_item(key)))
                continue;
            scaled.set(key, count.times(amount));
        }
        if (scaled.empty())
            return std::nullopt;
        return scaled;
    }
    std::optional<AmountMap> reverse = get_reverse_raid_options(item);
    if (!has_rows(reverse))
        return std::nullopt;
    return fold_building_grades(*reverse).rows;
}

ResultsAnswers gather_results(const std::string& item, std::int64_t amount,
                              const PageOptions& options)
{
    ResultsAnswers answers;
    answers.item = item;
    answers.amount = amount;
    answers.direct_recipe = get_direct_recipe(item, amount);
    answers.base_cost = get_base_cost(item, amount);
    answers.raid_card = get_raid_card_data(item, amount, options.include_hv);
    if (answers.raid_card)
        answers.raid_card_notes = get_raid_card_notes(item, *answers.raid_card);
    answers.recycle = get_recycle(item, amount);
    answers.damage = get_damage(item, amount);
    if (answers.damage)
        answers.damage_notes = get_damage_card_notes(*answers.damage);
    answers.health = get_structure_health(item);
    if (options.eco_raid)
        answers.eco_raid = get_eco_raid_methods(item, amount);
    if (answers.health && *answers.health != 0.0)
        if (const auto mix = get_best_raid_mix(item, options.include_hv))
            answers.cheapest_mix = plan_for_pieces(*mix, amount);
    return answers;
}

std::string render_results_page(const ResultsAnswers& answers, const PageOptions& options,
                                const Theme& theme)
{
    const std::string& item = answers.item;
    std::string page = build_result_header_html(item, answers.amount, theme);
    page += craft_yield_line(item, answers.amount);

    const SectionFilters& filters = options.filters;
    if (!filters.any())
        return page + no_sections_block();

    if (answers.health)
        page += format_card_html("TARGET HEALTH",
                                 build_health_rows_html(item, *answers.health, health_value_color,
                                                        answers.amount),
                                 theme.accent2, theme.accent2);
    if (answers.cheapest_mix) {
        std::string title = "CHEAPEST RAID PATH";
        if (answers.cheapest_mix->overkill <= exact_mix_overkill)
            title += " (EXACT OR NEAR EXACT)";
        page += format_card_html(title, build_cheapest_rows_html(answers.cheapest_mix, raid_value_color),
                                 theme.danger, theme.danger);
    }
    if (filters.direct)
        page += format_card_html("DIRECT RECIPE",
                                 build_rows_html(answers.direct_recipe, recipe_value_color),
                                 theme.success, theme.success);
    if (filters.base)
        page += format_card_html("BASE COST", build_rows_html(answers.base_cost, base_cost_value_color),
                                 theme.warning, theme.warning);
    if (filters.raid && has_rows(answers.raid_card))
        page += format_card_html("RAID OPTIONS",
                                 build_raid_rows_html(answers.raid_card, raid_value_color,
                                                      answers.raid_card_notes),
                                 theme.danger, theme.danger);
    if (filters.raid && answers.eco_raid && !answers.eco_raid->empty()) {
        std::string title = "ECO RAID";
        if (is_soft_side_target(item))
            title += " (SOFT SIDE)";
        page += format_card_html(title, build_eco_rows_html(item, answers.eco_raid, raid_value_color),
                                 theme.danger, theme.danger);
    }
    if (filters.recycler && has_rows(answers.recycle))
        page += format_card_html("RECYCLER", build_rows_html(answers.recycle, recycler_value_color),
                                 theme.accent, theme.accent2);
    if (filters.damage && has_rows(answers.damage))
        page += format_card_html(get_damage_title(item, answers.amount),
                                 build_rows_html(answers.damage, damage_value_color, answers.damage_notes),
                                 theme.accent2, theme.accent2);
    return page;
}

ResultsPage build_results_page(const SearchValues& search, const PageOptions& options,
                               const Theme& theme)
{
    if (!search.target_list.empty()) {
        // A list is recorded like a search once one of its names found an item.
        const RaidPlan plan = build_raid_plan(search.target_list, options.include_hv);
        return {search.item.empty() ? PageKind::no_match : PageKind::results,
                render_raid_plan_page(plan, theme)};
    }
    if (search.item.empty())
        return {PageKind::welcome, build_welcome_html(theme)};
    if (!DATA.contains(search.item)) {
        const std::vector<std::string> candidates = did_you_mean_candidates(search.item);
        if (candidates.empty())
            return {PageKind::no_match, build_no_match_html()};
        return {PageKind::did_you_mean, build_did_you_mean_html(candidates, theme)};
    }
    const ResultsAnswers answers = gather_results(search.item, search.amount, options);
    return {PageKind::results, render_results_page(answers, options, theme)};
}

}  // namespace cw
