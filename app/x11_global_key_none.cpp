// Builds without X11 (Windows, macOS): no X server to grab a key on.
#include "app/x11_global_key.h"

namespace cw {

bool running_on_x11() { return false; }

std::unique_ptr<QAbstractNativeEventFilter> grab_x11_key(std::uint32_t, std::uint16_t, HotkeyBridge&)
{
    return nullptr;
}

}  // namespace cw
