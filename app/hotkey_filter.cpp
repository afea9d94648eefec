#include "app/hotkey_filter.h"

#include "app/global_hotkey.h"

namespace cw {

bool WindowsHotkeyFilter::nativeEventFilter(const QByteArray& event_type, void* message,
                                            qintptr* result)
{
    if (event_type != "windows_generic_MSG")
        return false;
    NativeMessage record;
    if (!read_native_message(message, record))
        return false;
    if (record.message != HOTKEY_MESSAGE || record.wparam != static_cast<std::uintptr_t>(HOTKEY_ID))
        return false;
    if (result)
        *result = 0;
    emit bridge.toggle_requested();
    return true;
}

}  // namespace cw
