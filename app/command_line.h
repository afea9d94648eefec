#pragma once

#include <optional>
#include <ostream>

namespace cw {

// The questions the program answers from its command line before any data is read or any
// window is made, so they work without a display: --help (-h) and --version. Every other
// argument is left to Qt. Gives the exit status when one of them was asked.
std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out);

}  // namespace cw
