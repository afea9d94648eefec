#include "app/hotkey_filter.h"

#include <QCoreApplication>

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

std::unique_ptr<WindowsHotkeyFilter> install_global_f10(QCoreApplication& application,
                                                        HotkeyBridge& bridge,
                                                        std::ostream& console)
{
    if (!global_hotkey_supported())
        return nullptr;
    if (!register_global_f10()) {
        console << "Warning: Could not register global F10 hotkey." << std::endl;
        return nullptr;
    }
    auto filter = std::make_unique<WindowsHotkeyFilter>(bridge);
    application.installNativeEventFilter(filter.get());
    return filter;
}

}  // namespace cw

#include "moc_hotkey_filter.cpp"
