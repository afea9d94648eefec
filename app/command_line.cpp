#include "app/command_line.h"

#include <string_view>

namespace cw {
namespace {

constexpr std::string_view usage =
    "usage: cinderwatch [--help | --version] [QT-OPTION]...\n"
    "Cinderwatch: one always-on-top window over a survival-crafting game with the crafting\n"
    "and raid calculator, a click-through crosshair, an FPS / ping box, sticky notes and a\n"
    "countdown timer. F10 hides and shows it on Windows.\n"
    "\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Every other argument goes to Qt (-platform NAME, -display DISPLAY, ...).\n"
    "The settings are kept in ~/Cinderwatch/<instance>/overlay_settings.json\n"
    "(%APPDATA%\\Cinderwatch\\<instance>\\ on Windows).\n"
    "\n"
    "Exit status: 0 closed, or handed over to the window already running; 2 a game data\n"
    "file is missing or bad; 3 the settings folder cannot be made; 4 the running program\n"
    "did not answer.\n"
    "See cinderwatch(1).\n";

}  // namespace

std::optional<int> answer_command_line(int argc, const char* const* argv, std::ostream& out)
{
    // The first question asked is the one answered, as GNU programs do.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            out << usage;
            return 0;
        }
        if (argument == "--version") {
            out << "cinderwatch " << CINDERWATCH_VERSION << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

}  // namespace cw
