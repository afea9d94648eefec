#pragma once

#include <filesystem>
#include <string>

namespace cw {

// The absolute, normalised path of the running program's executable file; empty if the
// system cannot tell.
std::filesystem::path executable_path();

// The folder that holds the shipped files: the executable's folder when it holds
// "data/items_base.json"; otherwise "../share/cinderwatch" beside that folder (an
// installed program) when it does; otherwise the current working directory.
std::filesystem::path resource_folder();
// Chooses the folder by the rule above for a given executable folder.
std::filesystem::path find_resource_folder(const std::filesystem::path& executable_folder);
// Fixes the folder for the rest of the run (tests point it at fixtures).
void set_resource_folder(const std::filesystem::path& folder);

// The relative path (forward slashes allowed) joined to the resource folder, as UTF-8 text.
// The file need not exist.
std::string resource_path(const std::string& relative_path);

// Paths from and to UTF-8 text, the calculator's encoding of every string. The plain
// conversions of std::filesystem use the system's code page on Windows, which mangles or
// rejects a folder name outside it.
std::filesystem::path utf8_path(const std::string& text);
std::string utf8_text(const std::filesystem::path& path);

}  // namespace cw
