// Feeds the game-data loader three arbitrary files, then asks every query of a search for
// every item the load produced. Nothing may crash, hang or trip a sanitizer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/queries.h"
#include "fuzz_queries.h"

namespace {

// The input holds the three files one after the other, split at the first two NUL bytes.
void split_three(const std::string& input, std::string parts[3])
{
    std::size_t start = 0;
    for (int i = 0; i < 2; ++i) {
        const std::size_t end = input.find('\0', start);
        if (end == std::string::npos) {
            parts[i] = input.substr(start);
            start = input.size();
            continue;
        }
        parts[i] = input.substr(start, end - start);
        start = end + 1;
    }
    parts[2] = start < input.size() ? input.substr(start) : std::string("{}");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    split_three(input, parts);
    try {
        cw::load_game_data_from_texts(parts[0], parts[1], parts[2]);
    } catch (const cw::DataLoadError&) {
        return 0;
    }
    cw::fuzz::ask_every_query();
    return 0;
}
