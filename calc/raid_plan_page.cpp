#include "calc/raid_plan_page.h"

#include <cmath>

#include "calc/card_markup.h"
#include "calc/cards.h"
#include "calc/item_text.h"
#include "calc/number_text.h"

namespace cw {

using namespace card_markup;

namespace {

const std::string not_found_color = "#f87171";

page::Text muted(const std::string& content, int size = 12) { return text(content, muted_color, size); }

// 500.0 health reads as 500, as on the health card.
std::string health_text(double health)
{
    if (std::trunc(health) == health && std::abs(health) < 1e15)
        return number_text(static_cast<std::int64_t>(health));
    return number_text(health);
}

std::string pieces_text(std::int64_t pieces)
{
    return std::to_string(pieces) + (pieces == 1 ? " piece" : " pieces");
}

page::Header header(const RaidPlan& plan, const Theme& theme)
{
    std::int64_t pieces = 0;
    for (const PlanTarget& target : plan.targets)
        pieces = saturating_add(pieces, target.amount);
    return {{}, "Raid Plan", pieces_text(pieces), theme.text, theme.accent2};
}

// Items and counts joined by " + ", as the cheapest card writes a combination.
std::vector<page::Inline> combination(const AmountMap& plan, const std::string& value_color, int icon_size)
{
    std::vector<page::Inline> parts;
    for (const auto& [item, count] : plan) {
        if (!parts.empty())
            parts.push_back(white(" + "));
        parts.push_back(item_label(item, value_color, icon_size));
        parts.push_back(white(" x" + number_text(count)));
    }
    return parts;
}

// The same in names alone, for the line under each target: a list of twenty targets would
// otherwise bring some forty more icons for Qt to lay out on every keystroke.
page::Text combination_in_words(const AmountMap& plan)
{
    std::string parts;
    for (const auto& [item, count] : plan)
        parts += (parts.empty() ? "" : " + ") + pretty_name(item) + " x" + number_text(count);
    return text(parts, "#cbd5e1");
}

std::optional<page::Card> left_out_card(const RaidPlan& plan, const Theme& theme)
{
    if (plan.unresolved.empty() && plan.not_targets.empty())
        return std::nullopt;
    std::vector<page::Block> rows;
    for (const std::string& name : plan.unresolved)
        rows.push_back(row({text(name, not_found_color, 0, 700), white(" : "), muted("no item found", 14)}));
    for (const std::string& item : plan.not_targets)
        rows.push_back(row({item_label(item, muted_color, 28), white(" : "), muted("not a raid target", 14)}));
    return card("NOT IN THE PLAN", std::move(rows), theme.warning, theme.warning);
}

page::Card summary_card(const RaidPlan& plan, const Theme& theme)
{
    std::vector<page::Block> rows;
    if (plan.cheapest) {
        rows.push_back({{}, 0, 4, 6, combination(plan.cheapest->plan, raid_value_color, 30)});
        rows.push_back(row({bold_label(raid_value_color, "Total Sulfur"),
                            white(" : " + number_text(plan.cheapest->sulfur))}));
    } else {
        rows.push_back(none_placeholder());
    }
    if (!plan.without_plan.empty()) {
        std::string names;
        for (const std::string& item : plan.without_plan)
            names += (names.empty() ? "" : ", ") + pretty_name(item);
        rows.push_back(row({muted("No plan breaks: " + names)}));
    }
    return card("CHEAPEST RAID PLAN", std::move(rows), theme.danger, theme.danger);
}

page::Card targets_card(const RaidPlan& plan, const Theme& theme)
{
    std::vector<page::Block> rows;
    for (const PlanTarget& target : plan.targets) {
        rows.push_back({{}, 0, 4, 2,
                        {item_label(target.item, health_value_color, 28), white(" x" + number_text(target.amount)),
                         muted(" \u2022 " + health_text(target.health) + " health each")}});
        page::Block plan_line{{{}, 12, 0}, 0, 44, 8, {}};
        if (target.cheapest)
            plan_line.content = {combination_in_words(target.cheapest->plan),
                                 muted(" \u2022 " + number_text(target.cheapest->sulfur) + " sulfur")};
        else
            plan_line.content = {muted("no plan")};
        rows.push_back(std::move(plan_line));
    }
    return card("TARGETS", std::move(rows), theme.accent2, theme.accent2);
}

page::Card totals_card(const RaidPlan& plan, const Theme& theme)
{
    std::vector<page::Block> rows;
    for (const ExplosiveTotal& total : plan.totals) {
        page::Block line = row({item_label(total.item, raid_value_color, 28), white(" : x" + number_text(total.count)),
                                muted(" \u2022 " + number_text(total.sulfur) + " sulfur")});
        if (const std::string* found = find_note(plan.totals_notes, total.item))
            line.content.push_back(note(*found));
        rows.push_back(std::move(line));
    }
    if (rows.empty())
        rows.push_back(none_placeholder());
    return card("EACH EXPLOSIVE ALONE", std::move(rows), theme.danger, theme.danger);
}

page::Card crafting_queue_card(const std::vector<CraftStep>& queue, const Theme& theme)
{
    std::vector<page::Block> rows;
    std::size_t step = 0;
    for (const CraftStep& craft : queue)
        rows.push_back(row({white(std::to_string(++step) + ". "), item_label(craft.item, recipe_value_color, 28),
                            white(" : x" + number_text(craft.amount)),
                            muted(" (" + number_text(craft.crafts) + (craft.crafts == 1 ? " craft)" : " crafts)"))}));
    if (rows.empty())
        rows.push_back(none_placeholder());
    return card("CRAFTING QUEUE", std::move(rows), theme.success, theme.success);
}

}  // namespace

page::Page raid_plan_page(const RaidPlan& plan, const Theme& theme)
{
    page::Page page{{header(plan, theme)}};
    if (auto left_out = left_out_card(plan, theme))
        page.elements.push_back(std::move(*left_out));
    if (plan.targets.empty())
        return page;
    page.elements.push_back(summary_card(plan, theme));
    page.elements.push_back(targets_card(plan, theme));
    page.elements.push_back(totals_card(plan, theme));
    if (plan.cheapest) {
        page.elements.push_back(card("RAW COST", amount_rows(plan.cheapest->base_cost, base_cost_value_color),
                                     theme.warning, theme.warning));
        page.elements.push_back(crafting_queue_card(plan.cheapest->crafting_queue, theme));
    }
    return page;
}

}  // namespace cw
