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

// The instance key of a program file: its safe name, "_", then 12 hex digits of the MD5 of
// the lower-cased absolute path, so two install folders never share data while one folder
// spelled in other letter case does.
QString instance_key_for(const QString& executable_path);
// The text under the full Unicode lower-case mapping, including the rule that turns a
// capital sigma ending a word into the final sigma.
QString full_lower_case(const QString& text);
// The base directory: APPDATA on Windows when it is set and not empty, else the home folder.
QString choose_base_directory(bool windows, const QString& appdata, const QString& home);

}  // namespace cw
