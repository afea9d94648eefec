#include "app/outside_world.h"

#include <QApplication>

#include "app/dialogs.h"
#include "overlays/ping.h"
#include "settings/settings_file_ops.h"

namespace cw {

OutsideWorld system_world()
{
    static DialogProvider qt_dialogs;
    static SettingsFileOps system_file_ops;
    return {qt_dialogs, std::make_shared<ProcessPingRunner>(), [] { QApplication::beep(); }, system_file_ops};
}

}  // namespace cw
