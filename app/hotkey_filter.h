#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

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

}  // namespace cw
