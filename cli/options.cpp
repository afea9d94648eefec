#include "cli/options.h"

#include <charconv>
#include <stdexcept>

namespace cw::cli {
namespace {

std::int64_t read_amount(const std::string& text)
{
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::invalid_argument("--amount takes a whole number, not '" + text + "'");
    return value;
}

// Splits at commas, trimming blanks around each name.
std::vector<std::string> split_list(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        std::string name = list.substr(start, end - start);
        const auto first = name.find_first_not_of(" \t");
        const auto last = name.find_last_not_of(" \t");
        names.push_back(first == std::string::npos ? std::string() : name.substr(first, last - first + 1));
        start = end + 1;
    }
    return names;
}

}  // namespace

SectionFilters read_section_filters(const std::optional<std::string>& list)
{
    if (!list)
        return {};
    SectionFilters filters = SectionFilters::none();
    if (*list == "none")
        return filters;
    for (const std::string& name : split_list(*list)) {
        if (name == "direct")
            filters.direct = true;
        else if (name == "base")
            filters.base = true;
        else if (name == "raid")
            filters.raid = true;
        else if (name == "recycler")
            filters.recycler = true;
        else if (name == "damage")
            filters.damage = true;
        else
            throw std::invalid_argument("--filters takes direct, base, raid, recycler, damage or none, not '" +
                                        name + "'");
    }
    return filters;
}

PageOptions page_options(const Options& options)
{
    return {read_section_filters(options.filters), options.include_hv, options.eco};
}

const Theme& selected_theme(const Options& options)
{
    if (!options.theme)
        return theme_or_default(DEFAULT_THEME_NAME);
    const Theme* theme = find_theme(*options.theme);
    if (!theme) {
        std::string names;
        for (const auto& [name, row] : THEMES())
            names += (names.empty() ? "" : ", ") + name;
        throw std::invalid_argument("--theme takes one of " + names + ", not '" + *options.theme + "'");
    }
    return *theme;
}

const std::string& usage()
{
    static const std::string text =
        "usage: cinderwatch-calc [OPTION]... TEXT...\n"
        "Answers TEXT as the Search tab does and prints the answers as one JSON object.\n"
        "TEXT is what a player types into the search field: \"rocket 4\", \"stone wall\", \"hqm\".\n"
        "Targets separated by \",\" or \"+\" (\"stone wall 4, garage door\") print one raid plan.\n"
        "\n"
        "  --resources DIR  read the data files and icons from DIR\n"
        "  --amount N       the amount box's value (default 1)\n"
        "  --include-hv     count high-velocity and special items in the raid answers\n"
        "  --eco            add the eco raid\n"
        "  --html           print the Search tab's page instead\n"
        "  --filters LIST   the page's sections: direct,base,raid,recycler,damage or none\n"
        "  --theme NAME     the page's colours (default \"" + std::string(DEFAULT_THEME_NAME) + "\")\n"
        "  --suggestions    print the suggestion list\n"
        "  --version        print the version\n"
        "  -h, --help       print this help\n"
        "\n"
        "Exit status: 0 answered, 1 failed, 2 bad data files, 64 bad command line.\n";
    return text;
}

Options parse_options(const std::vector<std::string>& args)
{
    Options options;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size())
                throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--resources")
            options.resources = value();
        else if (arg == "--amount")
            options.amount = read_amount(value());
        else if (arg == "--include-hv")
            options.include_hv = true;
        else if (arg == "--eco")
            options.eco = true;
        else if (arg == "--html")
            options.html = true;
        else if (arg == "--suggestions")
            options.suggestions = true;
        else if (arg == "--version")
            options.version = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--filters")
            options.filters = value();
        else if (arg == "--theme")
            options.theme = value();
        else if (arg == "--")
            words.insert(words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end()), i = args.size();
        else if (arg.size() > 2 && arg.rfind("--", 0) == 0)
            throw std::invalid_argument("unknown option " + arg);
        else
            words.push_back(arg);
    }
    for (std::size_t i = 0; i < words.size(); ++i)
        options.text += (i ? " " : "") + words[i];
    // Refuse a bad list or theme name before any data is read.
    read_section_filters(options.filters);
    selected_theme(options);
    return options;
}

}  // namespace cw::cli
