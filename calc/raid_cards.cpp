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

const page::Text plus_separator = white(" + ");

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

page::Block eco_raw_cost_line(const AmountMap& raw_cost)
{
    page::Block line{{muted_color, 12, 0}, 0, 18, 8, {}};
    for (const auto& [material, amount] : raw_cost) {
        if (!line.content.empty())
            line.content.push_back(text(" \xE2\x80\xA2 ", "#64748b"));  // a bullet, in UTF-8
        line.content.push_back(item_label(material, muted_color, 20));
        line.content.push_back(text(" : x" + number_text(amount), "#cbd5e1"));
    }
    return line;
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
page::Block pieces_line(const RaidMix& mix)
{
    std::string parts;
    for (const auto& [item, count] : mix.parts) {
        if (!parts.empty())
            parts += " + ";
        parts += pretty_name(item) + " x" + number_text(count / mix.pieces);
    }
    return {{muted_color, 12, 0}, 0, 4, 6,
            {text(number_text(mix.pieces) + " pieces, each destroyed on its own: " + parts + " each")}};
}

}  // namespace

std::vector<page::Block> raid_rows(const std::optional<AmountMap>& data,
                                   const std::string& value_color, const RowNotes& notes)
{
    if (!data || data->empty())
        return {none_placeholder()};
    std::vector<page::Block> rows;
    for (const auto& line : group_raid_lines(*data)) {
        page::Block block = row();
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0)
                block.content.push_back(plus_separator);
            block.content.push_back(item_label(line[i].item, value_color, 28));
            block.content.push_back(white(" : x" + number_text(line[i].count)));
            if (const std::string* found = find_note(notes, *line[i].key))
                block.content.push_back(note(*found));
        }
        rows.push_back(std::move(block));
    }
    return rows;
}

std::vector<page::Block> eco_rows(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                  const std::string& value_color)
{
    if (!eco || eco->empty())
        return {none_placeholder()};
    std::vector<page::Block> rows;
    if (is_soft_side_target(item))
        rows.push_back({{muted_color, 12, 700}, 0, 4, 8, {text("SOFT SIDE VALUES")}});
    const std::size_t heading = rows.size();
    for (const auto& key : eco_method_order()) {
        const EcoMethod* method = find_method(*eco, key);
        if (!method)
            continue;
        const std::string& icon_item = key == combined_eco_method ? combined_eco_icon_item : key;
        rows.push_back(row({item_label(icon_item, value_color, 28, method->display_name),
                            white(" : " + method->detail)}));
        if (!method->raw_cost.empty())
            rows.push_back(eco_raw_cost_line(method->raw_cost));
    }
    if (rows.size() == heading)
        return {none_placeholder()};
    return rows;
}

std::vector<page::Block> cheapest_rows(const std::optional<RaidMix>& result,
                                       const std::string& value_color)
{
    if (!result)
        return {none_placeholder()};

    page::Block combination{{}, 0, 4, 6, {}};
    for (std::size_t i = 0; i < result->parts.size(); ++i) {
        if (i > 0)
            combination.content.push_back(plus_separator);
        const auto& [item, count] = result->parts[i];
        combination.content.push_back(item_label(item, value_color, 30));
        combination.content.push_back(white(" x" + number_text(count)));
    }
    std::vector<page::Block> rows{std::move(combination)};
    if (result->pieces > 1)
        rows.push_back(pieces_line(*result));

    const auto figure = [&](const std::string& label, const std::string& value) {
        rows.push_back(row({bold_label(value_color, label), white(" : " + value)}));
    };
    figure("Sulfur Cost", number_text(result->sulfur));
    figure("Total Damage", number_text(result->total_damage));
    figure("Overkill", number_text(result->overkill));

    if (!result->base_cost.empty()) {
        rows.push_back({{muted_color, 12, 700}, 8, 4, 0, {text("RAW COST")}});
        for (const auto& [material, amount] : result->base_cost)
            rows.push_back({{}, 0, 4, 3, {item_label(material, value_color, 28), white(" : x" + number_text(amount))}});
    }
    return rows;
}

}  // namespace cw
