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

}  // namespace

const char* usage()
{
    return "usage: cinderwatch-calc [--resources DIR] [--amount N] [--include-hv] [--eco] [--html]\n"
           "                        [--filters LIST] [--theme NAME] [--suggestions] [--version] TEXT...\n";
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
    return options;
}

}  // namespace cw::cli
