#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace cw::cli {

// The raid plan of a target list as one JSON object; its shape is told in the README.
nlohmann::ordered_json build_plan_report(const std::string& text, const std::string& target_list,
                                         bool include_hv);

}  // namespace cw::cli
