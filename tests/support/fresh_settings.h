#pragma once

#include <QFile>

#include "settings/user_data_dir.h"

namespace cw::test {

// Removes the settings file, so that a main window built after it starts from the
// defaults even when an earlier test of the same process saved its state. Declare it
// before the window.
struct FreshSettings {
    FreshSettings() { QFile::remove(SETTINGS_FILE()); }
};

}  // namespace cw::test
