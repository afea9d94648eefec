#include "app/outside_world.h"

#include <QApplication>

#include "overlays/clock.h"
#include "overlays/dialogs.h"
#include "overlays/ping.h"
#include "settings/settings_file_ops.h"

namespace cw {

OutsideWorld system_world()
{
    static DialogProvider qt_dialogs;
    static SettingsFileOps system_file_ops;
    static QtClock qt_clock;
    // The tray's messages need a tray icon, which the program makes once the window exists,
    // and the toggle key the program's own registration.
    return {qt_dialogs, std::make_shared<ProcessPingRunner>(), [] { QApplication::beep(); }, system_file_ops,
            qt_clock, {}, {}};
}

}  // namespace cw
