#pragma once

#include <functional>
#include <memory>

namespace cw {

class DialogProvider;
class PingRunner;
class SettingsFileOps;

// Everything the window reaches outside the program: the dialogs a person answers, the
// ping command, the beep, and the disk steps of saving the settings. The program hands the
// window the system's own (system_world); a test builds its own from fakes, so no test
// changes what another one meets.
struct OutsideWorld {
    DialogProvider& dialogs;
    std::shared_ptr<PingRunner> ping_runner;
    std::function<void()> beep;
    SettingsFileOps& settings_file_ops;
};

// Qt's dialogs, the system's ping command, the application beep and the real file system.
OutsideWorld system_world();

}  // namespace cw
