// F10 through user32. A hot key registered with a null window handle belongs to the
// registering thread: Windows posts its WM_HOTKEY to that thread's queue, where Qt's
// dispatcher hands it to the native event filters.
#include "app/global_hotkey.h"

#include <windows.h>

namespace cw {

static_assert(HOTKEY_MESSAGE == WM_HOTKEY);
static_assert(HOTKEY_VIRTUAL_KEY == VK_F10);

bool global_hotkey_supported() { return true; }

bool register_global_f10()
{
    return RegisterHotKey(nullptr, HOTKEY_ID, HOTKEY_MODIFIERS, HOTKEY_VIRTUAL_KEY) != 0;
}

void unregister_global_f10()
{
    UnregisterHotKey(nullptr, HOTKEY_ID);
}

bool read_native_message(const void* native, NativeMessage& out)
{
    if (!native)
        return false;
    const MSG* msg = static_cast<const MSG*>(native);
    out.message = msg->message;
    out.wparam = static_cast<std::uintptr_t>(msg->wParam);
    return true;
}

}  // namespace cw
