// F10 through user32. A hot key registered with a null window handle belongs to the
// registering thread: Windows posts its WM_HOTKEY to that thread's queue, where Qt's
// dispatcher hands it to the native event filters.
#include "app/global_hotkey.h"

#include <windows.h>

namespace cw {

static_assert(HOTKEY_MESSAGE == WM_HOTKEY);
static_assert(HOTKEY_VIRTUAL_KEY == VK_F10);
static_assert(HOTKEY_MOD_ALT == MOD_ALT && HOTKEY_MOD_CONTROL == MOD_CONTROL && HOTKEY_MOD_SHIFT == MOD_SHIFT);
static_assert(HOTKEY_VIRTUAL_KEY_F1 == VK_F1 && HOTKEY_VIRTUAL_KEY_F1 + 11 == VK_F12);

bool global_hotkey_supported() { return true; }

bool register_global_key(unsigned modifiers, unsigned virtual_key)
{
    return RegisterHotKey(nullptr, HOTKEY_ID, modifiers, virtual_key) != 0;
}

void unregister_global_key()
{
    UnregisterHotKey(nullptr, HOTKEY_ID);
}

bool register_global_f10()
{
    return register_global_key(HOTKEY_MODIFIERS, HOTKEY_VIRTUAL_KEY);
}

void unregister_global_f10()
{
    unregister_global_key();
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
