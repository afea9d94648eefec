#include "bench/display_round_trip.h"

namespace cw::bench {

void display_round_trip() {}

}  // namespace cw::bench
