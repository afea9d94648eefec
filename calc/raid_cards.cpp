// Card rows of the raid answers: raid maps with combinations, the eco raid and the
// cheapest mix.
#include "calc/cards.h"

#include <vector>

#include "calc/card_markup.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/number_text.h"
#include "calc/structures.h"

namespace cw {

using namespace card_markup;

namespace {

const std::string plus_separator = white(" + ");

// The eco methods shown, in this order; the combined method shows the pistol's icon.
const std::vector<std::string>& eco_method_order()
{
    static const std::vector<std::string> order = {"wooden_spear", "stone_spear", "pickaxe",
                                                   "machete",      "longsword",   "eoka_pistol_handmade_shell"};
    return order;
}
const std::string combined_eco_method = "eoka_pistol_handmade_shell";
const std::string combined_eco_icon_item = "eoka_pistol";

const EcoMethod* find_method(const EcoRaidAnswer& eco, const std::string& key)
{
    for (const auto& [method_key, method] : eco)
        if (method_key == key)
            return &method;
    return nullptr;
}

std::string eco_raw_cost_line(const AmountMap& raw_cost)
{
    std::string bits;
    for (const auto& [material, amount] : raw_cost) {
        if (!bits.empty())
            bits += span("color:#64748b;", " \xE2\x80\xA2 ");  // a bullet, in UTF-8
        bits += build_item_label_html(material, muted_color, 20) +
                span("color:#cbd5e1;", " : x" + number_text(amount));
    }
    return div("margin-left:18px; margin-bottom:8px; color:" + muted_color + "; font-size:12px;", bits);
}

struct RaidPart {
    std::string item;
    Amount count;
    const std::string* key;  // as in the map, for its note
};

// Raid map entries grouped into lines: a "+" key joins the line before it.
std::vector<std::vector<RaidPart>> group_raid_lines(const AmountMap& data)
{
    std::vector<std::vector<RaidPart>> lines;
    for (const auto& [key, count] : data) {
        if (key.starts_with("+")) {
            RaidPart part{canonicalize_item_name(trim_text(key.substr(1))), count, &key};
            if (lines.empty())
                lines.emplace_back();
            lines.back().push_back(std::move(part));
        } else {
            lines.push_back({RaidPart{canonicalize_item_name(trim_text(key)), count, &key}});
        }
    }
    return lines;
}

// "3 pieces, each destroyed on its own: C4 x2 + Rocket x1 each".
std::string pieces_line(const RaidMix& mix)
{
    std::string parts;
    for (const auto& [item, count] : mix.parts) {
        if (!parts.empty())
            parts += " + ";
        parts += pretty_name(item) + " x" + number_text(count / mix.pieces);
    }
    return div("margin-left:4px; margin-bottom:6px; color:" + muted_color + "; font-size:12px;",
               number_text(mix.pieces) + " pieces, each destroyed on its own: " + parts + " each");
}

}  // namespace

std::string build_raid_rows_html(const std::optional<AmountMap>& data,
                                 const std::string& value_color, const RowNotes& notes)
{
    if (!data || data->empty())
        return none_placeholder();
    std::string rows;
    for (const auto& line : group_raid_lines(*data)) {
        std::string content;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                content += plus_separator;
            content += build_item_label_html(line[i].item, value_color, 28) +
                       white(" : x" + number_text(line[i].count));
            if (const std::string* note = find_note(notes, *line[i].key))
                content += note_span(*note);
        }
        rows += div(row_style, content);
    }
    return rows;
}

std::string build_eco_rows_html(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                const std::string& value_color)
{
    if (!eco || eco->empty())
        return none_placeholder();
    std::string methods;
    for (const auto& key : eco_method_order()) {
        const EcoMethod* method = find_method(*eco, key);
        if (!method)
            continue;
        const std::string& icon_item = key == combined_eco_method ? combined_eco_icon_item : key;
        methods += div(row_style, build_item_label_html(icon_item, value_color, 28, method->display_name) +
                                      white(" : " + method->detail));
        if (!method->raw_cost.empty())
            methods += eco_raw_cost_line(method->raw_cost);
    }
    if (methods.empty())
        return none_placeholder();
    if (!is_soft_side_target(item))
        return methods;
    return div("margin-left:4px; margin-bottom:8px; color:" + muted_color +
                   "; font-size:12px; font-weight:700;",
               "SOFT SIDE VALUES") +
           methods;
}

std::string build_cheapest_rows_html(const std::optional<RaidMix>& result,
                                     const std::string& value_color)
{
    if (!result)
        return none_placeholder();

    std::string combination;
    for (std::size_t i = 0; i < result->parts.size(); ++i) {
        if (i > 0)
            combination += plus_separator;
        const auto& [item, count] = result->parts[i];
        combination += build_item_label_html(item, value_color, 30) + white(" x" + number_text(count));
    }
    std::string rows = div("margin-left:4px; margin-bottom:6px;", combination);
    if (result->pieces > 1)
        rows += pieces_line(*result);

    const auto figure = [&](const std::string& label, const std::string& value) {
        return div(row_style, bold_label(value_color, label) + white(" : " + value));
    };
    rows += figure("Sulfur Cost", number_text(result->sulfur));
    rows += figure("Total Damage", number_text(result->total_damage));
    rows += figure("Overkill", number_text(result->overkill));

    if (!result->base_cost.empty()) {
        rows += div("margin-top:8px; margin-left:4px; color:" + muted_color +
                        "; font-size:12px; font-weight:700;",
                    "RAW COST");
        for (const auto& [material, amount] : result->base_cost)
            rows += div("margin-left:4px; margin-bottom:3px;",
                        build_item_label_html(material, value_color, 28) +
                            white(" : x" + number_text(amount)));
    }
    return rows;
}

}  // namespace cw
