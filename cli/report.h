#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "calc/amount.h"
#include "calc/card_notes.h"
#include "calc/raid_mix.h"
#include "cli/options.h"

namespace cw::cli {

// Every answer of one search, as one JSON object in a fixed key order.
nlohmann::ordered_json build_report(const Options& options);
// The page the search tab would show for the same search, section boxes and theme.
std::string build_html_page(const Options& options);

// Whole numbers stay whole, reals stay real, other values are text.
nlohmann::ordered_json to_json(const Amount& value);
nlohmann::ordered_json to_json(const AmountMap& map);
// Row notes as an object from row key to note.
nlohmann::ordered_json notes_to_json(const RowNotes& notes);
// A cheapest mix as the report's "cheapest" writes it.
nlohmann::ordered_json to_json(const RaidMix& mix);

}  // namespace cw::cli
