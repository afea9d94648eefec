#pragma once

#include <string>

// Markup pieces that several card builders share, each written once.
namespace cw::card_markup {

inline const std::string row_style = "margin-left:4px; margin-bottom:4px;";
inline const std::string muted_color = "#94a3b8";

// Value colours of the card rows; the frames take theirs from the theme.
inline const std::string health_value_color = "#93c5fd";
inline const std::string raid_value_color = "#fca5a5";
inline const std::string recipe_value_color = "#86efac";
inline const std::string base_cost_value_color = "#fcd34d";
inline const std::string recycler_value_color = "#d8b4fe";
inline const std::string damage_value_color = "#93c5fd";
inline const std::string suggestion_value_color = "#93c5fd";

inline std::string div(const std::string& style, const std::string& content)
{
    return "<div style=\"" + style + "\">" + content + "</div>";
}

inline std::string span(const std::string& style, const std::string& content)
{
    return "<span style=\"" + style + "\">" + content + "</span>";
}

// Text as typed by the user, shown as text: the keys and figures of the data go in as they
// are, but a typed name must not bring markup (an image of a local file, a huge table) into
// the page.
inline std::string escaped(const std::string& text)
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

// Text after a label: " : x5", " + " and the like, in white.
inline std::string white(const std::string& content)
{
    return span("color:#ffffff;", content);
}

// A bold label in the row's colour ("Health", "Sulfur Cost").
inline std::string bold_label(const std::string& value_color, const std::string& text)
{
    return span("color:" + value_color + "; font-weight:700;", text);
}

// A note after a row's value ("uncertain"), muted and small.
inline std::string note_span(const std::string& note)
{
    return span("color:" + muted_color + "; font-size:12px;", " (" + note + ")");
}

// What an empty or missing answer shows.
inline std::string none_placeholder()
{
    return div("color:" + muted_color + "; font-size:14px;", "none");
}

}  // namespace cw::card_markup
