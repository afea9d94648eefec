#pragma once

#include <optional>
#include <string>

namespace cw {

// A link in a results page that runs the search for an item: "#search:" and the item key,
// percent-encoded, so no key can break out of the link's markup. It is written as a place in
// the page itself, so a result view that follows links as pages stays on the page.
std::string search_link(const std::string& item);
// The item key of a search link (as written, or as a URL's fully encoded text gives it back);
// no answer for any other link.
std::optional<std::string> item_of_search_link(const std::string& link);

}  // namespace cw
