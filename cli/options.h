#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cw::cli {

struct Options {
    std::optional<std::string> resources;
    std::int64_t amount = 1;  // stands for the search tab's amount box
    bool include_hv = false;
    bool eco = false;
    bool html = false;
    bool suggestions = false;
    bool version = false;
    std::optional<std::string> filters;  // comma-separated section names, or "none"
    std::optional<std::string> theme;
    std::string text;  // the words after the options, joined by single spaces
};

// Throws std::invalid_argument with a message for the user.
Options parse_options(const std::vector<std::string>& args);

const char* usage();

}  // namespace cw::cli
