#pragma once

#include <string>
#include <vector>

namespace cw {

// Candidate icon file names (without ".png") for an item name, in the order they are tried.
std::vector<std::string> _icon_key_variants(const std::string& item_name);
// The file URI of the item's icon, or empty text. Each distinct name touches the file
// system once per run; the answer, a miss included, is cached.
std::string get_item_icon_path(const std::string& item_name);
// Forgets every cached answer (tests that swap icon folders).
void clear_icon_path_cache();

}  // namespace cw
