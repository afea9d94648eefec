#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/raid_mix.h"

namespace cw::test {

// The cheapest-mix search written out literally: every plan of the enumeration is priced with
// fresh raw costs and built in full. Slow on purpose; the fast search must give the same answer.
std::optional<RaidMix> reference_best_raid_mix(const std::string& target, bool include_hv = false);

// The items it searches with, in order; without the limits on pieces and plans when asked.
std::vector<std::string> reference_candidates(const std::string& target, bool include_hv, bool limited = true);

}  // namespace cw::test
