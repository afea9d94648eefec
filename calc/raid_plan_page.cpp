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

std::string muted(const std::string& text, int size = 12)
{
    return span("color:" + muted_color + "; font-size:" + std::to_string(size) + "px;", text);
}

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

std::string header(const RaidPlan& plan, const Theme& theme)
{
    std::int64_t pieces = 0;
    for (const PlanTarget& target : plan.targets)
        pieces = saturating_add(pieces, target.amount);
    return div("color:" + theme.text + "; font-size:26px; font-weight:900; margin-bottom:12px;",
               "Raid Plan " + span("color:" + theme.accent2 + ";", pieces_text(pieces)));
}

// Items and counts joined by " + ", as the cheapest card writes a combination.
std::string combination(const AmountMap& plan, const std::string& value_color, int icon_size)
{
    std::string parts;
    for (const auto& [item, count] : plan) {
        if (!parts.empty())
            parts += white(" + ");
        parts += build_item_label_html(item, value_color, icon_size) + white(" x" + number_text(count));
    }
    return parts;
}

// The same in names alone, for the line under each target: a list of twenty targets would
// otherwise bring some forty more icons for Qt to lay out on every keystroke.
std::string combination_in_words(const AmountMap& plan)
{
    std::string parts;
    for (const auto& [item, count] : plan)
        parts += (parts.empty() ? "" : " + ") + pretty_name(item) + " x" + number_text(count);
    return span("color:#cbd5e1;", parts);
}

std::string left_out_card(const RaidPlan& plan, const Theme& theme)
{
    if (plan.unresolved.empty() && plan.not_targets.empty())
        return {};
    std::string rows;
    for (const std::string& name : plan.unresolved)
        rows += div(row_style, span("color:" + not_found_color + "; font-weight:700;", escaped(name)) +
                                   white(" : ") + muted("no item found", 14));
    for (const std::string& item : plan.not_targets)
        rows += div(row_style, build_item_label_html(item, muted_color, 28) + white(" : ") +
                                   muted("not a raid target", 14));
    return format_card_html("NOT IN THE PLAN", rows, theme.warning, theme.warning);
}

std::string summary_card(const RaidPlan& plan, const Theme& theme)
{
    std::string rows;
    if (plan.cheapest) {
        rows += div("margin-left:4px; margin-bottom:6px;", combination(plan.cheapest->plan, raid_value_color, 30));
        rows += div(row_style, bold_label(raid_value_color, "Total Sulfur") +
                                   white(" : " + number_text(plan.cheapest->sulfur)));
    } else {
        rows += none_placeholder();
    }
    if (!plan.without_plan.empty()) {
        std::string names;
        for (const std::string& item : plan.without_plan)
            names += (names.empty() ? "" : ", ") + pretty_name(item);
        rows += div(row_style, muted("No plan breaks: " + names));
    }
    return format_card_html("CHEAPEST RAID PLAN", rows, theme.danger, theme.danger);
}

std::string targets_card(const RaidPlan& plan, const Theme& theme)
{
    std::string rows;
    for (const PlanTarget& target : plan.targets) {
        rows += div("margin-left:4px; margin-bottom:2px;",
                    build_item_label_html(target.item, health_value_color, 28) +
                        white(" x" + number_text(target.amount)) +
                        muted(" \u2022 " + health_text(target.health) + " health each"));
        const std::string plan_line =
            target.cheapest ? combination_in_words(target.cheapest->plan) +
                                  muted(" \u2022 " + number_text(target.cheapest->sulfur) + " sulfur")
                            : muted("no plan");
        rows += div("margin-left:44px; margin-bottom:8px; font-size:12px;", plan_line);
    }
    return format_card_html("TARGETS", rows, theme.accent2, theme.accent2);
}

std::string totals_card(const RaidPlan& plan, const Theme& theme)
{
    std::string rows;
    for (const ExplosiveTotal& total : plan.totals) {
        const std::string* note = find_note(plan.totals_notes, total.item);
        rows += div(row_style, build_item_label_html(total.item, raid_value_color, 28) +
                                   white(" : x" + number_text(total.count)) +
                                   muted(" \u2022 " + number_text(total.sulfur) + " sulfur") +
                                   (note ? note_span(*note) : ""));
    }
    return format_card_html("EACH EXPLOSIVE ALONE", rows.empty() ? none_placeholder() : rows,
                            theme.danger, theme.danger);
}

std::string crafting_queue_card(const std::vector<CraftStep>& queue, const Theme& theme)
{
    std::string rows;
    std::size_t step = 0;
    for (const CraftStep& craft : queue)
        rows += div(row_style, white(std::to_string(++step) + ". ") +
                                   build_item_label_html(craft.item, recipe_value_color, 28) +
                                   white(" : x" + number_text(craft.amount)) +
                                   muted(" (" + number_text(craft.crafts) + (craft.crafts == 1 ? " craft)" : " crafts)")));
    return format_card_html("CRAFTING QUEUE", rows.empty() ? none_placeholder() : rows,
                            theme.success, theme.success);
}

}  // namespace

std::string render_raid_plan_page(const RaidPlan& plan, const Theme& theme)
{
    std::string page = header(plan, theme) + left_out_card(plan, theme);
    if (plan.targets.empty())
        return page;
    page += summary_card(plan, theme) + targets_card(plan, theme) + totals_card(plan, theme);
    if (plan.cheapest)
        page += format_card_html("RAW COST", build_rows_html(plan.cheapest->base_cost, base_cost_value_color),
                                 theme.warning, theme.warning) +
                crafting_queue_card(plan.cheapest->crafting_queue, theme);
    return page;
}

}  // namespace cw
