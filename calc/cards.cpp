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

std::string img(const std::string& uri, int size, const std::string& style)
{
    const std::string pixels = std::to_string(size);
    return "<img src=\"" + uri + "\" width=\"" + pixels + "\" height=\"" + pixels +
           "\" style=\"" + style + "\">";
}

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

std::string build_item_label_html(const std::string& item, const std::string& value_color,
                                  int size, const std::string& display_name)
{
    const std::string label = display_name.empty() ? pretty_name(item) : display_name;
    std::string icon;
    if (const std::string uri = get_item_icon_path(item); !uri.empty())
        icon = img(uri, size, "vertical-align:middle; margin-right:12px; border-radius:4px;");
    return span("white-space:nowrap;",
                icon + span("color:" + value_color + "; font-weight:700; vertical-align:middle;", label));
}

std::string build_result_header_html(const std::string& item, std::int64_t amount,
                                     const Theme& theme)
{
    std::string icon;
    if (const std::string uri = get_item_icon_path(item); !uri.empty())
        icon = img(uri, 46, "vertical-align:middle; margin-right:14px; border-radius:6px;");
    return "\n    <div style=\"color:" + theme.text +
           "; font-size:26px; font-weight:900; margin-bottom:12px;\">\n        " + icon +
           pretty_name(item) + " " + span("color:" + theme.accent2 + ";", "x" + number_text(amount)) +
           "\n    </div>\n    ";
}

// A one-cell table: Qt's rich text draws no border, padding or background on a div, but it
// does on a table and its cells. The fill goes on the table: on the cell, Qt would paint it
// once more behind every line of text.
std::string format_card_html(const std::string& title, const std::string& rows_html,
                             const std::string& border_color, const std::string& title_color)
{
    return "\n    <table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"\n"
           "        margin-top:12px;\n"
           "        background-color: rgba(255,255,255,0.03);\n    \"><tr><td style=\"\n"
           "        border: 1px solid " + border_color + ";\n"
           "        border-radius: 14px;\n"
           "        padding: 12px;\n    \">\n"
           "        <div style=\"\n            color:" + title_color + ";\n"
           "            font-size:16px;\n"
           "            font-weight:800;\n"
           "            margin-bottom:8px;\n"
           "            letter-spacing:0.5px;\n        \">" + title + "</div>\n"
           "        " + rows_html + "\n    </td></tr></table>\n    ";
}

std::string build_rows_html(const std::optional<AmountMap>& data, const std::string& value_color,
                            const RowNotes& notes)
{
    if (!data || data->empty())
        return none_placeholder();
    const std::string outer = "\n        ";
    const std::string inner = "\n            ";
    std::string rows;
    for (const auto& [key, value] : *data) {
        const std::string* note = find_note(notes, key);
        rows += outer +
                div(row_style, inner + build_item_label_html(key, value_color, 28) + inner +
                                   white(" : x" + number_text(value)) + (note ? note_span(*note) : "") +
                                   outer) +
                outer;
    }
    return rows;
}

std::string build_health_rows_html(const std::string&, double health, const std::string& value_color,
                                   std::int64_t amount)
{
    const auto health_text = [](double value) {
        const bool integral = std::isfinite(value) && std::trunc(value) == value;
        return integral ? whole_number_text(value) : number_text(value);
    };
    std::string rows = div(row_style, bold_label(value_color, "Health") + white(" : " + health_text(health)));
    if (amount > 1)
        rows += div(row_style, bold_label(value_color, std::to_string(amount) + " pieces") +
                                   white(" : " + health_text(round_to_places(health * static_cast<double>(amount), 4))));
    return rows;
}

}  // namespace cw
