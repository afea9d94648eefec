#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "settings/settings_file_ops.h"

namespace cw {

// The settings document of SETTINGS_FILE: the parsed object, or an empty object when the
// file is missing or cannot be used. A file that exists but cannot be used is first kept
// beside it (keep_unusable_settings_file), so that the next save does not destroy it.
nlohmann::ordered_json load_settings();

// Writes the document to SETTINGS_FILE through `ops` so that a crash or power cut never
// leaves a half-written file. Never fails outward: a failure prints "Could not save
// settings: " and the reason on standard output, and the previous file stays as it was.
void save_settings(const nlohmann::ordered_json& document, SettingsFileOps& ops);

enum class SettingsFileState { missing, usable, unusable };

struct SettingsFileRead {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    SettingsFileState state = SettingsFileState::missing;
};

// Reads a settings file without reporting anything.
SettingsFileRead read_settings_file(const std::filesystem::path& file);

// The save itself: a temporary file beside `file`, written, synced, closed and renamed over
// it, the folder synced; the temporary file is gone on every way out.
std::error_code write_settings_file(const nlohmann::ordered_json& document, const std::filesystem::path& file,
                                    SettingsFileOps& ops);

// Renames the file to "overlay_settings.corrupt-<local time>.json" in its folder, never
// over an earlier one, and says so in one console line. Gives the new path, or an empty
// path when the rename failed (also said in one line).
std::filesystem::path keep_unusable_settings_file(const std::filesystem::path& file);

// Deletes the "overlay_settings_*.tmp" files a killed save left in the folder.
void remove_stale_temp_files(const std::filesystem::path& folder);

// One line of text for a system error.
std::string describe_error(const std::error_code& error);

}  // namespace cw
