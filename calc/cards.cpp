#include "calc/cards.h"

#include <charconv>
#include <cmath>

#include "calc/card_markup.h"
#include "calc/item_icons.h"
#include "calc/item_text.h"
#include "calc/number_text.h"
#include "calc/queries.h"

namespace cw {

using namespace card_markup;

namespace {

// An integral health reads as a whole number whatever its size (500.0 is 500).
std::string whole_number_text(double integral)
{
    if (integral == 0)
        return "0";  // also for -0.0
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, integral,
                                       std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

}  // namespace

page::ItemLabel item_label(const std::string& item, const std::string& value_color, int size,
                           const std::string& display_name)
{
    return {get_item_icon_path(item), size, display_name.empty() ? pretty_name(item) : display_name,
            value_color, {}};
}

page::Header result_header(const std::string& item, std::int64_t amount, const Theme& theme)
{
    return {get_item_icon_path(item), pretty_name(item), "x" + number_text(amount), theme.text,
            theme.accent2};
}

page::Card card(const std::string& title, std::vector<page::Block> rows,
                const std::string& border_color, const std::string& title_color)
{
    return {title, title_color, border_color, std::move(rows)};
}

std::vector<page::Block> amount_rows(const std::optional<AmountMap>& data,
                                     const std::string& value_color, const RowNotes& notes)
{
    if (!data || data->empty())
        return {none_placeholder()};
    std::vector<page::Block> rows;
    for (const auto& [key, value] : *data) {
        page::Block line = row({item_label(key, value_color, 28), white(" : x" + number_text(value))});
        if (const std::string* found = find_note(notes, key))
            line.content.push_back(note(*found));
        rows.push_back(std::move(line));
    }
    return rows;
}

std::vector<page::Block> health_rows(double health, const std::string& value_color,
                                     std::int64_t amount)
{
    const auto health_text = [](double value) {
        const bool integral = std::isfinite(value) && std::trunc(value) == value;
        return integral ? whole_number_text(value) : number_text(value);
    };
    std::vector<page::Block> rows{row({bold_label(value_color, "Health"), white(" : " + health_text(health))})};
    if (amount > 1)
        rows.push_back(row({bold_label(value_color, std::to_string(amount) + " pieces"),
                            white(" : " + health_text(round_to_places(health * static_cast<double>(amount), 4)))}));
    return rows;
}

std::string build_item_label_html(const std::string& item, const std::string& value_color, int size,
                                  const std::string& display_name)
{
    return inline_html(item_label(item, value_color, size, display_name));
}

std::string build_result_header_html(const std::string& item, std::int64_t amount, const Theme& theme)
{
    return header_html(result_header(item, amount, theme));
}

std::string build_rows_html(const std::optional<AmountMap>& data, const std::string& value_color,
                            const RowNotes& notes)
{
    return rows_html(amount_rows(data, value_color, notes));
}

std::string build_raid_rows_html(const std::optional<AmountMap>& data, const std::string& value_color,
                                 const RowNotes& notes)
{
    return rows_html(raid_rows(data, value_color, notes));
}

std::string build_eco_rows_html(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                const std::string& value_color)
{
    return rows_html(eco_rows(item, eco, value_color));
}

std::string build_cheapest_rows_html(const std::optional<RaidMix>& result, const std::string& value_color)
{
    return rows_html(cheapest_rows(result, value_color));
}

std::string build_health_rows_html(const std::string&, double health, const std::string& value_color,
                                   std::int64_t amount)
{
    return rows_html(health_rows(health, value_color, amount));
}

}  // namespace cw
