// Typed search text, read into item and amount as the search field does, and the results
// page built for it with any section filters, switches and theme, on the shipped data.
// Nothing may crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/game_data.h"
#include "calc/results_page.h"
#include "calc/search_input.h"
#include "style/theme_table.h"

namespace {

// The first three bytes choose the page options, the theme and the amount box's value
// (1 to 65536, as a box can hold); the rest is the text typed into the search field.
struct SearchCase {
    cw::PageOptions options;
    const cw::Theme* theme = nullptr;
    std::int64_t amount_box = 1;
    std::string text;
};

SearchCase read_case(const std::uint8_t* data, std::size_t size)
{
    SearchCase search;
    const std::uint8_t flags = size > 0 ? data[0] : 0xff;
    search.options.filters = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0,
                              (flags & 8) != 0, (flags & 16) != 0};
    search.options.include_hv = (flags & 32) != 0;
    search.options.eco_raid = (flags & 64) != 0;
    const auto& themes = cw::THEMES();
    const std::size_t theme = size > 1 ? data[1] % themes.size() : 0;
    search.theme = &themes[theme].second;
    if (size > 3)
        search.amount_box = 1 + (std::int64_t{data[2]} << 8 | data[3]);
    if (size > 4)
        search.text.assign(reinterpret_cast<const char*>(data) + 4, size - 4);
    return search;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    cw::load_game_data(CINDERWATCH_SOURCE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const SearchCase search = read_case(data, size);
    const cw::SearchValues values = cw::read_search_text(search.text, search.amount_box);
    (void)cw::build_results_page(values, search.options, *search.theme);
    return 0;
}
