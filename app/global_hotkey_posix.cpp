// Systems without RegisterHotKey: nothing is registered here and nothing is reported. X11
// has its own key grab (x11_global_key.cpp); elsewhere the header's hide button and the
// tray icon do the key's work from the desktop.
#include "app/global_hotkey.h"

namespace cw {

bool global_hotkey_supported() { return false; }

bool register_global_f10() { return false; }

void unregister_global_f10() {}

bool register_global_key(unsigned, unsigned) { return false; }

void unregister_global_key() {}

bool read_native_message(const void* native, NativeMessage& out)
{
    if (!native)
        return false;
    out = *static_cast<const NativeMessage*>(native);
    return true;
}

}  // namespace cw
