#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/results_page.h"
#include "style/theme_table.h"

namespace cw::cli {

struct Options {
    std::optional<std::string> resources;
    std::int64_t amount = 1;  // stands for the search tab's amount box
    bool include_hv = false;
    bool eco = false;
    bool html = false;
    bool suggestions = false;
    bool version = false;
    bool help = false;
    std::optional<std::string> filters;  // comma-separated section names, or "none"
    std::optional<std::string> theme;
    std::string text;  // the words after the options, joined by single spaces
};

// Throws std::invalid_argument with a message for the user.
Options parse_options(const std::vector<std::string>& args);

// What --help prints.
const std::string& usage();

// The sections a --filters list names: all five without the option, none for "none".
// Throws std::invalid_argument for a name that is not a section.
SectionFilters read_section_filters(const std::optional<std::string>& list);
// The page options of the search the tool stands in for.
PageOptions page_options(const Options& options);
// The theme --theme names (the default theme without the option).
const Theme& selected_theme(const Options& options);

}  // namespace cw::cli
