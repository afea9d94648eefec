#include <gtest/gtest.h>

#include "app/platform_choice.h"

namespace cw {
namespace {

TEST(PlatformChoice, WaylandSessionsRunOnXWaylandUnlessTheUserChose)
{
    const struct {
        PlatformEnvironment environment;
        const char* expected;
    } cases[] = {
        {{nullptr, "wayland-0", "wayland", ":0"}, "xcb"},
        {{nullptr, "wayland-0", nullptr, ":0"}, "xcb"},       // no session type, a Wayland socket
        {{nullptr, nullptr, "wayland", ":1"}, "xcb"},         // session type alone
        {{"", "wayland-0", "wayland", ":0"}, "xcb"},           // an empty choice is none
        {{"wayland", "wayland-0", "wayland", ":0"}, ""},       // the user's choice stands
        {{"offscreen", "wayland-0", "wayland", ":0"}, ""},
        {{nullptr, "wayland-0", "wayland", nullptr}, ""},      // no XWayland: Qt's own choice
        {{nullptr, "wayland-0", "wayland", ""}, ""},
        {{nullptr, nullptr, "x11", ":0"}, ""},                 // an X11 session needs nothing
        {{nullptr, nullptr, nullptr, nullptr}, ""},
    };
    for (const auto& c : cases) {
        const auto& e = c.environment;
        EXPECT_EQ(preferred_platform(e), c.expected)
            << (e.qt_qpa_platform ? e.qt_qpa_platform : "-") << " " << (e.wayland_display ? e.wayland_display : "-")
            << " " << (e.xdg_session_type ? e.xdg_session_type : "-") << " " << (e.display ? e.display : "-");
    }
}

}  // namespace
}  // namespace cw
