#pragma once

#include <string>

#include "calc/page_model.h"

// Looks that several card builders share, each written once.
namespace cw::card_markup {

inline const std::string muted_color = "#94a3b8";
inline const std::string white_color = "#ffffff";

// Value colours of the card rows; the frames take theirs from the theme.
inline const std::string health_value_color = "#93c5fd";
inline const std::string raid_value_color = "#fca5a5";
inline const std::string recipe_value_color = "#86efac";
inline const std::string base_cost_value_color = "#fcd34d";
inline const std::string recycler_value_color = "#d8b4fe";
inline const std::string damage_value_color = "#93c5fd";
inline const std::string suggestion_value_color = "#93c5fd";

// A card row: indented a little, a small gap below.
inline page::Block row(std::vector<page::Inline> content = {})
{
    return page::Block{{}, 0, 4, 4, std::move(content)};
}

inline page::Text text(const std::string& content, const std::string& color = {}, int pixel_size = 0,
                       int weight = 0)
{
    return page::Text{content, page::TextStyle{color, pixel_size, weight}};
}

// Text after a label: " : x5", " + " and the like, in white.
inline page::Text white(const std::string& content) { return text(content, white_color); }

// A bold label in the row's colour ("Health", "Sulfur Cost").
inline page::Text bold_label(const std::string& value_color, const std::string& content)
{
    return text(content, value_color, 0, 700);
}

// A note after a row's value ("uncertain"), muted and small.
inline page::Text note(const std::string& content)
{
    return text(" (" + content + ")", muted_color, 12);
}

// What an empty or missing answer shows.
inline page::Block none_placeholder()
{
    return page::Block{{muted_color, 14, 0}, 0, 0, 0, {text("none")}};
}

}  // namespace cw::card_markup
