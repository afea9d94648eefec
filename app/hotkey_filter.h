#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

#include <memory>
#include <ostream>

class QCoreApplication;

namespace cw {

// Carries the global key's press from the native event filter to the main window.
class HotkeyBridge : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void toggle_requested();
};

// Turns the registered F10's WM_HOTKEY into toggle_requested and swallows it; every other
// native message goes on to Qt untouched.
class WindowsHotkeyFilter : public QAbstractNativeEventFilter {
public:
    explicit WindowsHotkeyFilter(HotkeyBridge& bridge) : bridge(bridge) {}

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

    HotkeyBridge& bridge;
};

// Registers F10 where the system has a global key (Windows, X11) and installs a filter that
// routes it to the bridge; gives that filter, or null when nothing was registered. A failed
// registration prints its warning line on the console; a system without a global key prints
// nothing. On X11 destroying the filter releases the key; on Windows unregister_global_f10
// does.
std::unique_ptr<QAbstractNativeEventFilter> install_global_f10(QCoreApplication& application,
                                                               HotkeyBridge& bridge,
                                                               std::ostream& console);

}  // namespace cw
