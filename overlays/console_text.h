#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows only: console programs such as ping print in the console's code page (850 for a
// German or French system, 866 for a Russian one, 852 for a Polish one), not in UTF-8.

namespace cw {

// The code page a console child started by this program prints in: the console's output
// code page, or the system's OEM code page when this program has no console (a GUI program).
unsigned console_output_code_page();

// The bytes, read in the given code page, as UTF-8; nothing when Windows cannot convert them.
std::optional<std::string> console_text_to_utf8(std::string_view bytes, unsigned code_page);

}  // namespace cw
