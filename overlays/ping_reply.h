#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The round-trip time of the first reply in what a ping printed, in whatever language the
// system prints it: the first number written straight after "=" or "<" and followed by a
// millisecond unit, as in "time=23.7 ms", "Zeit<1ms", "temps=12 ms", "tiempo<1m" (Spanish
// Windows shortens the unit there) or "время=12мс". The statistics lines ("Minimum = 0ms")
// put a space after the sign and are not read. Gives the whole milliseconds, cut toward
// zero, as decimal digits; nothing when the output holds no reply time. Qt-free and
// without regular expressions: it runs on the ping thread, where MinGW builds must not use
// Qt's regular-expression JIT.
std::optional<std::string> reply_milliseconds(std::string_view utf8_output);

}  // namespace cw
