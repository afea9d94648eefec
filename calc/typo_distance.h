#pragma once

#include <cstddef>
#include <string_view>

namespace cw {

// How many typing slips turn a into b: a byte inserted, dropped or replaced, or two
// neighbouring bytes swapped, each counting 1 ("rockit" is 1 from "rocket", "ak74" 1 from
// "ak47"; the optimal string alignment distance). Anything farther than limit answers
// limit + 1, found without working the distance out in full.
std::size_t typo_distance(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace cw
