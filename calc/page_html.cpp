#include "calc/page_html.h"

#include <charconv>
#include <utility>

namespace cw {

using namespace page;

namespace {

// Every text of the page, typed names included, is text: a name must not bring markup (an
// image of a local file, a huge table) into the page.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Qt's rich text leaves out an inline image's margin, so a no-break space keeps the name
// off its icon; a browser shows both.
const std::string icon_gap = "&nbsp;";

std::string px(int pixels) { return std::to_string(pixels) + "px"; }

using Declarations = std::vector<std::string>;

void add_text_style(Declarations& css, const TextStyle& style)
{
    if (!style.color.empty())
        css.push_back("color:" + style.color + ";");
    if (style.pixel_size)
        css.push_back("font-size:" + px(style.pixel_size) + ";");
    if (style.weight)
        css.push_back("font-weight:" + std::to_string(style.weight) + ";");
}

std::string joined(const Declarations& css)
{
    std::string text;
    for (const std::string& declaration : css)
        text += (text.empty() ? "" : " ") + declaration;
    return text;
}

// A card's rows, which sit indented, name their margins first; the page's own lines their
// text style first.
std::string block_css(const Block& block)
{
    Declarations css;
    if (!block.margin_left)
        add_text_style(css, block.style);
    for (const auto& [name, pixels] : {std::pair{"margin-top", block.margin_top},
                                       {"margin-left", block.margin_left},
                                       {"margin-bottom", block.margin_bottom}})
        if (pixels)
            css.push_back(std::string(name) + ":" + px(pixels) + ";");
    if (block.margin_left)
        add_text_style(css, block.style);
    return joined(css);
}

std::string span(const std::string& css, const std::string& content)
{
    return "<span style=\"" + css + "\">" + content + "</span>";
}

std::string block_html(const Block& block)
{
    std::string content;
    for (const Inline& run : block.content)
        content += inline_html(run);
    return "<div style=\"" + block_css(block) + "\">" + content + "</div>";
}

// The shortest text that reads back as the value: 0.03, 0.5.
std::string decimal(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::string rgba_css(const Rgba& colour)
{
    return "rgba(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + "," + decimal(colour.alpha) + ")";
}

}  // namespace

std::string inline_html(const Inline& run)
{
    if (const auto* text = std::get_if<Text>(&run)) {
        if (text->style.empty())
            return escaped(text->text);
        Declarations css;
        add_text_style(css, text->style);
        return span(joined(css), escaped(text->text));
    }
    const auto& label = std::get<ItemLabel>(run);
    std::string html;
    if (!label.icon_uri.empty()) {
        const std::string size = std::to_string(label.icon_size);
        html = "<img src=\"" + escaped(label.icon_uri) + "\" width=\"" + size + "\" height=\"" + size +
               "\" style=\"vertical-align:middle; margin-right:12px; border-radius:4px;\">" + icon_gap;
    }
    html = span("white-space:nowrap;",
                html + span("color:" + label.color + "; font-weight:700; vertical-align:middle;",
                            escaped(label.name)));
    if (label.link.empty())
        return html;
    return "<a href=\"" + escaped(label.link) + "\" style=\"text-decoration:none;\">" + html + "</a>";
}

std::string header_html(const Header& header)
{
    std::string icon;
    if (!header.icon_uri.empty()) {
        const std::string size = std::to_string(header_icon_size);
        icon = "<img src=\"" + escaped(header.icon_uri) + "\" width=\"" + size + "\" height=\"" + size +
               "\" style=\"vertical-align:middle; margin-right:14px; border-radius:6px;\">" + icon_gap;
    }
    return "\n    <div style=\"color:" + header.color + "; font-size:" + px(header_pixel_size) +
           "; font-weight:" + std::to_string(header_weight) + "; margin-bottom:" +
           px(header_margin_bottom) + ";\">\n        " + icon + escaped(header.title) + " " +
           span("color:" + header.accent_color + ";", escaped(header.accent)) + "\n    </div>\n    ";
}

std::string rows_html(const std::vector<Block>& rows)
{
    std::string html;
    for (const Block& row : rows)
        html += block_html(row);
    return html;
}

// A one-cell table: Qt's rich text draws no border, padding or background on a div, but it
// does on a table and its cells. The fill goes on the table: on the cell, Qt would paint it
// once more behind every line of text.
std::string format_card_html(const std::string& title, const std::string& rows_html,
                             const std::string& border_color, const std::string& title_color,
                             const Rgba& fill)
{
    return "\n    <table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"\n"
           "        margin-top:" + px(card_margin_top) + ";\n"
           "        background-color: " + rgba_css(fill) + ";\n    \"><tr><td style=\"\n"
           "        border: 1px solid " + border_color + ";\n"
           "        border-radius: 14px;\n"
           "        padding: " + px(card_padding) + ";\n    \">\n"
           "        <div style=\"\n            color:" + title_color + ";\n"
           "            font-size:" + px(card_title_pixel_size) + ";\n"
           "            font-weight:" + std::to_string(card_title_weight) + ";\n"
           "            margin-bottom:" + px(card_title_margin_bottom) + ";\n"
           "            letter-spacing:" + decimal(card_title_letter_spacing) + "px;\n        \">" + escaped(title) + "</div>\n"
           "        " + rows_html + "\n    </td></tr></table>\n    ";
}

std::string page_html(const Page& page)
{
    std::string html;
    for (const Element& element : page.elements) {
        if (const auto* header = std::get_if<Header>(&element))
            html += header_html(*header);
        else if (const auto* block = std::get_if<Block>(&element))
            html += block_html(*block) + "\n";
        else {
            const Card& card = std::get<Card>(element);
            html += format_card_html(card.title, rows_html(card.rows), card.border_color,
                                     card.title_color, card.fill);
        }
    }
    return html;
}

}  // namespace cw
