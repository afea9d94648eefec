#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/amount.h"
#include "calc/card_notes.h"
#include "calc/eco_raid.h"
#include "calc/raid_mix.h"
#include "style/theme_table.h"

namespace cw {

// Rich-text fragments of the result view. The builders return markup; names and values
// are inserted as they are.

std::string build_item_label_html(const std::string& item, const std::string& value_color,
                                  int size = 28, const std::string& display_name = {});
std::string build_result_header_html(const std::string& item, std::int64_t amount,
                                     const Theme& theme);
std::string format_card_html(const std::string& title, const std::string& rows_html,
                             const std::string& border_color, const std::string& title_color);
// Notes, where given, follow the value of the row of their key.
std::string build_rows_html(const std::optional<AmountMap>& data, const std::string& value_color,
                            const RowNotes& notes = {});
std::string build_raid_rows_html(const std::optional<AmountMap>& data,
                                 const std::string& value_color, const RowNotes& notes = {});
std::string build_eco_rows_html(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                const std::string& value_color);
std::string build_cheapest_rows_html(const std::optional<RaidMix>& result,
                                     const std::string& value_color);
// The health of one piece and, for an amount above 1, of that many pieces.
std::string build_health_rows_html(const std::string& item, double health,
                                   const std::string& value_color, std::int64_t amount = 1);

}  // namespace cw
