#pragma once

#include <string>
#include <vector>

#include "calc/page_model.h"

// The page as rich-text markup: what `cinderwatch-calc --html` prints and what the window
// shows (it builds the same page as a document). Every text is escaped.
namespace cw {

std::string page_html(const page::Page& page);
std::string header_html(const page::Header& header);
std::string inline_html(const page::Inline& run);
// Card rows, one div each.
std::string rows_html(const std::vector<page::Block>& rows);
// A one-cell table around rows given as markup.
std::string format_card_html(const std::string& title, const std::string& rows_html,
                             const std::string& border_color, const std::string& title_color,
                             const page::Rgba& fill = {});

}  // namespace cw
