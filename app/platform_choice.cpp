#include "app/platform_choice.h"

#include <cstdlib>
#include <cstring>

namespace cw {
namespace {

bool is_set(const char* value)
{
    return value && *value;
}

}  // namespace

std::string preferred_platform(const PlatformEnvironment& environment)
{
    if (is_set(environment.qt_qpa_platform))
        return {};
    const bool wayland_session =
        is_set(environment.wayland_display) ||
        (environment.xdg_session_type && std::strcmp(environment.xdg_session_type, "wayland") == 0);
    if (wayland_session && is_set(environment.display))
        return "xcb";
    return {};
}

std::string preferred_platform()
{
    return preferred_platform({std::getenv("QT_QPA_PLATFORM"), std::getenv("WAYLAND_DISPLAY"),
                               std::getenv("XDG_SESSION_TYPE"), std::getenv("DISPLAY")});
}

}  // namespace cw
