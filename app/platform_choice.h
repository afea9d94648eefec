#pragma once

#include <string>

namespace cw {

// The environment variables that decide which window system Qt starts on.
struct PlatformEnvironment {
    const char* qt_qpa_platform = nullptr;  // QT_QPA_PLATFORM: the user's own choice
    const char* wayland_display = nullptr;  // WAYLAND_DISPLAY
    const char* xdg_session_type = nullptr;  // XDG_SESSION_TYPE
    const char* display = nullptr;  // DISPLAY: an X server, XWayland in a Wayland session
};

// The platform to start Qt on, or empty to leave Qt its own choice. In a Wayland session
// with XWayland at hand the program runs on X11: the overlays place themselves on the
// screen, stay above the game and grab the global key, which Wayland leaves to the
// compositor. A platform the user named, in QT_QPA_PLATFORM or with -platform (which Qt
// reads after the environment), always wins.
std::string preferred_platform(const PlatformEnvironment& environment);

// The same for this process's environment.
std::string preferred_platform();

}  // namespace cw
