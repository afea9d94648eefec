#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/amount.h"
#include "calc/card_notes.h"
#include "calc/eco_raid.h"
#include "calc/page_html.h"
#include "calc/page_model.h"
#include "calc/raid_mix.h"
#include "style/theme_table.h"

namespace cw {

// The pieces of the result view's page. Names and values go in as text.

page::ItemLabel item_label(const std::string& item, const std::string& value_color, int size = 28,
                           const std::string& display_name = {});
page::Header result_header(const std::string& item, std::int64_t amount, const Theme& theme);
page::Card card(const std::string& title, std::vector<page::Block> rows,
                const std::string& border_color, const std::string& title_color);
// Notes, where given, follow the value of the row of their key.
std::vector<page::Block> amount_rows(const std::optional<AmountMap>& data,
                                     const std::string& value_color, const RowNotes& notes = {});
std::vector<page::Block> raid_rows(const std::optional<AmountMap>& data,
                                   const std::string& value_color, const RowNotes& notes = {});
std::vector<page::Block> eco_rows(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                  const std::string& value_color);
std::vector<page::Block> cheapest_rows(const std::optional<RaidMix>& result,
                                       const std::string& value_color);
// The health of one piece and, for an amount above 1, of that many pieces.
std::vector<page::Block> health_rows(double health, const std::string& value_color,
                                     std::int64_t amount = 1);

// The same pieces as markup.
std::string build_item_label_html(const std::string& item, const std::string& value_color,
                                  int size = 28, const std::string& display_name = {});
std::string build_result_header_html(const std::string& item, std::int64_t amount,
                                     const Theme& theme);
std::string build_rows_html(const std::optional<AmountMap>& data, const std::string& value_color,
                            const RowNotes& notes = {});
std::string build_raid_rows_html(const std::optional<AmountMap>& data,
                                 const std::string& value_color, const RowNotes& notes = {});
std::string build_eco_rows_html(const std::string& item, const std::optional<EcoRaidAnswer>& eco,
                                const std::string& value_color);
std::string build_cheapest_rows_html(const std::optional<RaidMix>& result,
                                     const std::string& value_color);
std::string build_health_rows_html(const std::string& item, double health,
                                   const std::string& value_color, std::int64_t amount = 1);

}  // namespace cw
