#pragma once

#include <string>

#include <QString>

#include <nlohmann/json.hpp>

namespace cw {

// The text of a settings or export file for the document.
std::string settings_file_text(const nlohmann::ordered_json& document);

// The document of a file chosen for import. Throws std::runtime_error with the reason the
// user is shown: the file cannot be read, is not JSON, is not an object ("Invalid settings
// file format."), or holds a value of the wrong type for one of the settings.
nlohmann::ordered_json read_imported_settings(const QString& path);

}  // namespace cw
