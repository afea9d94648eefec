#include "calc/search_links.h"

#include "calc/percent_encoding.h"

namespace cw {
namespace {

constexpr std::string_view search_prefix = "#search:";

}  // namespace

std::string search_link(const std::string& item)
{
    return std::string(search_prefix) + percent_encode(item);
}

std::optional<std::string> item_of_search_link(const std::string& link)
{
    if (!link.starts_with(search_prefix))
        return std::nullopt;
    std::optional<std::string> item = percent_decode(std::string_view(link).substr(search_prefix.size()));
    if (item && item->empty())
        return std::nullopt;
    return item;
}

}  // namespace cw
