#pragma once

namespace cw::bench {

// Waits until the display server has answered a request sent after everything the program
// handed it so far (its frames among it), without handling any event meanwhile. Where the
// windows' pixels go straight to memory (the offscreen platform) there is nothing to wait
// for.
void display_round_trip();

}  // namespace cw::bench
