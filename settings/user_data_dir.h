#pragma once

#include <QString>

namespace cw {

// Per-user, per-install data: base directory / "Cinderwatch" / instance key.
QString get_app_instance_key();
QString get_user_data_dir();

// The three process-wide paths, valid after init_user_data_dirs.
const QString& USER_DATA_DIR();
const QString& SETTINGS_FILE();
const QString& CUSTOM_CROSSHAIR_DIR();

// Computes the paths and creates the data folder and its "crosshairs" folder, before any
// window exists. False, with the reason, when they cannot be created.
bool init_user_data_dirs(QString* error);

}  // namespace cw
