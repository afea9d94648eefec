#pragma once

#include <QAbstractNativeEventFilter>

#include <memory>
#include <string>

#include "settings/toggle_key.h"

class QCoreApplication;

namespace cw {

class HotkeyBridge;

// The system-wide key that hides and shows the main window: registered with Windows
// (RegisterHotKey) or grabbed on the X server, its presses routed to the bridge by a native
// event filter. Holds at most one key at a time and releases it when destroyed.
class GlobalToggleKey {
public:
    GlobalToggleKey(QCoreApplication& application, HotkeyBridge& bridge);
    ~GlobalToggleKey();
    GlobalToggleKey(const GlobalToggleKey&) = delete;
    GlobalToggleKey& operator=(const GlobalToggleKey&) = delete;

    // Whether this system has a global key at all (Windows, and X11 at run time).
    static bool supported();

    // Registers `key` in place of the key held now; false when the system refuses it (another
    // program holds it), and then the key held before stays registered.
    bool set_key(const ToggleKey& key);
    // Whether a key is registered, and which.
    bool registered() const { return filter_ != nullptr; }
    const ToggleKey& key() const { return key_; }

private:
    std::unique_ptr<QAbstractNativeEventFilter> register_key(const ToggleKey& key);
    void release();

    QCoreApplication& application_;
    HotkeyBridge& bridge_;
    std::unique_ptr<QAbstractNativeEventFilter> filter_;
    ToggleKey key_;
};

// The console line for a key the system refused at start-up:
// "Warning: Could not register global F10 hotkey."
std::string toggle_key_failure_line(const ToggleKey& key);

}  // namespace cw
