#pragma once

#include <nlohmann/json.hpp>

#include "calc/amount.h"
#include "cli/options.h"

namespace cw::cli {

// Every answer of one search, as one JSON object in a fixed key order.
nlohmann::ordered_json build_report(const Options& options);

// Whole numbers stay whole, reals stay real, other values are text.
nlohmann::ordered_json to_json(const Amount& value);
nlohmann::ordered_json to_json(const AmountMap& map);

}  // namespace cw::cli
