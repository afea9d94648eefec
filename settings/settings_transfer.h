#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace cw {

// The document of a file chosen for import. Throws std::runtime_error with the reason the
// user is shown: the file is not a regular file or cannot be read, is not JSON, holds a NUL
// byte or nests deeper than MAX_JSON_NESTING, is not an object ("Invalid settings file
// format."), or holds a value of the wrong type for one of the settings.
nlohmann::ordered_json read_imported_settings(const QString& path);

}  // namespace cw
