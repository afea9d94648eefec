#pragma once

#include <cstdint>
#include <string>

#include "calc/amount.h"

namespace cw {

// How values are written into the cards: whole numbers in decimal; reals as the shortest
// decimal that reads back to the same value, always with a fractional part, in exponent
// form only at magnitudes of 1e16 and above or below 1e-4; other values as they stand.
std::string number_text(const Amount& value);
std::string number_text(std::int64_t value);
std::string number_text(double value);

}  // namespace cw
