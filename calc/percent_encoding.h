#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cw {

// RFC 3986 percent-encoding: every byte other than the unreserved characters (letters,
// digits, "-", ".", "_", "~") and those of also_kept becomes "%" and two upper-case hex digits.
std::string percent_encode(std::string_view text, std::string_view also_kept = {});
// The bytes a percent-encoded text stands for; no answer for a "%" without two hex digits.
std::optional<std::string> percent_decode(std::string_view text);

}  // namespace cw
