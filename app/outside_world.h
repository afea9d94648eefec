#pragma once

#include <functional>
#include <memory>

#include <QString>

namespace cw {

class Clock;
class DialogProvider;
class PingRunner;
class SettingsFileOps;
struct ToggleKey;

// Everything the window reaches outside the program: the dialogs a person answers, the
// ping command, the beep, the disk steps of saving the settings, the passing of time for
// the countdown, the tray's messages and the global toggle key. The program hands the
// window the system's own (system_world); a test builds its own from fakes, so no test
// changes what another one meets.
struct OutsideWorld {
    DialogProvider& dialogs;
    std::shared_ptr<PingRunner> ping_runner;
    std::function<void()> beep;
    SettingsFileOps& settings_file_ops;
    Clock& clock;
    // A message for the player outside the window (the system tray's), or nothing to call.
    std::function<void(const QString& title, const QString& text)> notify;
    // Registers the global key that hides and shows the window in place of the one held;
    // false when the system refuses it. Nothing to call where the system has no global key.
    std::function<bool(const ToggleKey& key)> register_toggle_key;
};

// Qt's dialogs, the system's ping command, the application beep, the real file system and
// Qt's timers.
OutsideWorld system_world();

}  // namespace cw
