// cinderwatch-calc: the calculator on the command line, for scripting and checking answers
// without a window. Prints one JSON object (or, with --html, the results page).
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/game_data.h"
#include "calc/resource_folder.h"
#include "cli/options.h"
#include "cli/report.h"

int main(int argc, char** argv)
{
    using namespace cw;
    cli::Options options;
    try {
        options = cli::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "cinderwatch-calc: " << error.what() << "\nTry 'cinderwatch-calc --help'.\n";
        return 64;
    }
    if (options.help) {
        std::cout << cli::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "cinderwatch-calc " << CINDERWATCH_VERSION << '\n';
        return 0;
    }
    if (options.resources)
        set_resource_folder(*options.resources);
    try {
        load_game_data();
    } catch (const DataLoadError& error) {
        std::cerr << "Bad game data file " << error.what() << '\n';
        return 2;
    }
    if (options.suggestions) {
        std::cout << nlohmann::ordered_json(get_searchable_item_names()).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        return 0;
    }
    try {
        if (options.html) {
            std::cout << cli::build_html_page(options);
            return 0;
        }
        std::cout << cli::build_report(options).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    } catch (const std::exception& error) {
        std::cerr << "cinderwatch-calc: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
