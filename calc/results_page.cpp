#include "calc/results_page.h"

#include <utility>

#include "calc/card_markup.h"
#include "calc/cards.h"
#include "calc/game_data.h"
#include "calc/name_resolution.h"
#include "calc/page_html.h"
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

page::Block line(const std::string& content, const page::TextStyle& style, int margin_top = 0,
                 int margin_bottom = 0)
{
    return {style, margin_top, 0, margin_bottom, {text(content)}};
}

std::optional<page::Block> craft_yield_line(const std::string& item, std::int64_t amount)
{
    const std::int64_t yield = get_craft_yield(item);
    if (yield <= 1)
        return std::nullopt;
    const std::int64_t crafts = get_crafts_needed(item, amount);
    return line("Craft yield: " + std::to_string(yield) + " per craft \u2022 Crafts needed for x" +
                    std::to_string(amount) + ": " + std::to_string(crafts) +
                    " \u2022 Total produced: " + std::to_string(saturating_mul(crafts, yield)),
                {muted_color, 13, 0}, -4, 8);
}

const std::string alarm_color = "#f87171";

bool has_rows(const std::optional<AmountMap>& map) { return map && !map->empty(); }

page::Block no_match_heading() { return line("No item found", {alarm_color, 18, 800}); }

}  // namespace

page::Page welcome_page(const Theme& theme)
{
    page::Page welcome{{line("Search any item", {theme.text, 22, 900}, 0, 10),
                        line("Type a Rust item or structure to see crafting cost, raid cost, recycle "
                             "value, and damage info.",
                             {theme.muted, 14, 0}, 0, 8),
                        line("Examples", {theme.accent2, 0, 800}, 0, 4)}};
    for (const char* example : {"c4", "garage_door", "sheet_metal_double_door", "rocket 4"})
        welcome.elements.push_back(line(std::string("\u2022 ") + example, {theme.text, 0, 0}));
    return welcome;
}

page::Page no_match_page()
{
    return {{no_match_heading(),
             line("Try typing part of the item name and click a suggestion.", {muted_color, 0, 0}, 6)}};
}

page::Page did_you_mean_page(const std::vector<std::string>& candidates, const Theme& theme)
{
    std::vector<page::Block> rows;
    for (const std::string& item : candidates) {
        page::ItemLabel label = item_label(item, suggestion_value_color, 28);
        label.link = search_link(item);
        rows.push_back(row({std::move(label)}));
    }
    return {{no_match_heading(), card("DID YOU MEAN", std::move(rows), theme.accent2, theme.accent2)}};
}

std::string build_welcome_html(const Theme& theme) { return page_html(welcome_page(theme)); }

std::string build_no_match_html() { return page_html(no_match_page()); }

std::string build_did_you_mean_html(const std::vector<std::string>& candidates, const Theme& theme)
{
    return page_html(did_you_mean_page(candidates, theme));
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

page::Page results_page(const ResultsAnswers& answers, const PageOptions& options, const Theme& theme)
{
    const std::string& item = answers.item;
    page::Page page{{result_header(item, answers.amount, theme)}};
    std::vector<page::Element>& cards = page.elements;
    if (auto yield = craft_yield_line(item, answers.amount))
        cards.push_back(std::move(*yield));

    const SectionFilters& filters = options.filters;
    if (!filters.any()) {
        cards.push_back(line("No sections selected", {alarm_color, 16, 800}, 12));
        cards.push_back(line("Turn on one or more filters, or press Show All.", {muted_color, 0, 0}, 6));
        return page;
    }

    if (answers.health)
        cards.push_back(card("TARGET HEALTH", health_rows(*answers.health, health_value_color, answers.amount),
                             theme.accent2, theme.accent2));
    if (answers.cheapest_mix) {
        std::string title = "CHEAPEST RAID PATH";
        if (answers.cheapest_mix->overkill <= exact_mix_overkill)
            title += " (EXACT OR NEAR EXACT)";
        cards.push_back(card(title, cheapest_rows(answers.cheapest_mix, raid_value_color), theme.danger,
                             theme.danger));
    }
    if (filters.direct)
        cards.push_back(card("DIRECT RECIPE", amount_rows(answers.direct_recipe, recipe_value_color),
                             theme.success, theme.success));
    if (filters.base)
        cards.push_back(card("BASE COST", amount_rows(answers.base_cost, base_cost_value_color),
                             theme.warning, theme.warning));
    if (filters.raid && has_rows(answers.raid_card))
        cards.push_back(card("RAID OPTIONS",
                             raid_rows(answers.raid_card, raid_value_color, answers.raid_card_notes),
                             theme.danger, theme.danger));
    if (filters.raid && answers.eco_raid && !answers.eco_raid->empty()) {
        std::string title = "ECO RAID";
        if (is_soft_side_target(item))
            title += " (SOFT SIDE)";
        cards.push_back(card(title, eco_rows(item, answers.eco_raid, raid_value_color), theme.danger,
                             theme.danger));
    }
    if (filters.recycler && has_rows(answers.recycle))
        cards.push_back(card("RECYCLER", amount_rows(answers.recycle, recycler_value_color), theme.accent,
                             theme.accent2));
    if (filters.damage && has_rows(answers.damage))
        cards.push_back(card(get_damage_title(item, answers.amount),
                             amount_rows(answers.damage, damage_value_color, answers.damage_notes),
                             theme.accent2, theme.accent2));
    return page;
}

std::string render_results_page(const ResultsAnswers& answers, const PageOptions& options,
                                const Theme& theme)
{
    return page_html(results_page(answers, options, theme));
}

ResultsContent build_results_content(const SearchValues& search, const PageOptions& options,
                                     const Theme& theme)
{
    if (!search.target_list.empty()) {
        // A list is recorded like a search once one of its names found an item.
        const RaidPlan plan = build_raid_plan(search.target_list, options.include_hv);
        return {search.item.empty() ? PageKind::no_match : PageKind::results,
                raid_plan_page(plan, theme)};
    }
    if (search.item.empty())
        return {PageKind::welcome, welcome_page(theme)};
    if (!DATA.contains(search.item)) {
        const std::vector<std::string> candidates = did_you_mean_candidates(search.item);
        if (candidates.empty())
            return {PageKind::no_match, no_match_page()};
        return {PageKind::did_you_mean, did_you_mean_page(candidates, theme)};
    }
    const ResultsAnswers answers = gather_results(search.item, search.amount, options);
    return {PageKind::results, results_page(answers, options, theme)};
}

ResultsPage build_results_page(const SearchValues& search, const PageOptions& options,
                               const Theme& theme)
{
    ResultsPage page{build_results_content(search, options, theme), {}};
    page.html = page_html(page.content);
    return page;
}

}  // namespace cw
