#include "calc/target_list.h"

#include <algorithm>

#include "calc/amount.h"
#include "calc/game_data.h"
#include "calc/item_text.h"
#include "calc/search_input.h"

namespace cw {
namespace {

constexpr std::string_view separators = ",+";

std::vector<std::string> split_pieces(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos)
            end = text.size();
        if (std::string piece = trim_text(text.substr(start, end - start)); !piece.empty())
            pieces.push_back(std::move(piece));
        start = end + 1;
    }
    return pieces;
}

// "stone_wall x4" reads as "stone_wall 4".
std::string with_plain_amount(const std::string& piece)
{
    std::vector<std::string> words = split_words(piece);
    if (words.size() < 2)
        return piece;
    const std::string& last = words.back();
    if (last.size() < 2 || last.front() != 'x' ||
        !std::all_of(last.begin() + 1, last.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return piece;
    std::string plain;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        plain += words[i] + " ";
    return plain + last.substr(1);
}

}  // namespace

bool is_target_list(const std::string& text)
{
    return text.find_first_of(separators) != std::string::npos;
}

TargetList read_target_list(const std::string& text)
{
    TargetList list;
    for (const std::string& piece : split_pieces(text)) {
        const SearchValues search = read_search_text(with_plain_amount(piece), 1);
        if (search.item.empty() || !DATA.contains(search.item)) {
            list.unresolved.push_back(piece);
            continue;
        }
        auto same = std::find_if(list.found.begin(), list.found.end(),
                                 [&](const auto& found) { return found.first == search.item; });
        if (same != list.found.end())
            same->second = saturating_add(same->second, search.amount);
        else
            list.found.emplace_back(search.item, search.amount);
    }
    return list;
}

std::string target_list_entry(const TargetList& list)
{
    std::string entry;
    for (const auto& [item, amount] : list.found) {
        if (!entry.empty())
            entry += ", ";
        entry += item;
        if (amount != 1)
            entry += " x" + std::to_string(amount);
    }
    return entry;
}

}  // namespace cw
