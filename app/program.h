#pragma once

namespace cw {

// The whole program: game data and data folder first, then the windows and the event loop.
// Returns the process exit code.
int run_cinderwatch(int argc, char** argv);

}  // namespace cw
