#include "app/hotkey_filter.h"

#include <QCoreApplication>

#include "app/global_hotkey.h"
#include "app/x11_global_key.h"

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

std::unique_ptr<QAbstractNativeEventFilter> install_global_f10(QCoreApplication& application,
                                                               HotkeyBridge& bridge,
                                                               std::ostream& console)
{
    std::unique_ptr<QAbstractNativeEventFilter> filter;
    if (running_on_x11()) {
        filter = grab_x11_key(X11_KEYSYM_F10, 0, bridge);
    } else {
        if (!global_hotkey_supported())
            return nullptr;
        if (register_global_f10())
            filter = std::make_unique<WindowsHotkeyFilter>(bridge);
    }
    if (!filter) {
        console << "Warning: Could not register global F10 hotkey." << std::endl;
        return nullptr;
    }
    application.installNativeEventFilter(filter.get());
    return filter;
}

}  // namespace cw

#include "moc_hotkey_filter.cpp"
