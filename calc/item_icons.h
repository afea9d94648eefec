#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cw {

// Icon folders, relative to the resource folder, in the order they are searched.
const std::vector<std::string>& ICON_DIR_CANDIDATES();
// Other file names (without ".png", case as written) under which an item's icon may lie.
const std::vector<std::pair<std::string, std::vector<std::string>>>& ICON_FILE_ALIASES();

// Candidate icon file names (without ".png") for an item name, in the order they are tried.
std::vector<std::string> _icon_key_variants(const std::string& item_name);
// The file URI of the item's icon, or empty text. Each distinct name touches the file
// system at most once per run, and each icon folder is listed once; the answer, a miss
// included, is cached.
std::string get_item_icon_path(const std::string& item_name);
// Normalised item name to icon URI, or to empty text for a name known to have no icon.
const std::unordered_map<std::string, std::string>& ICON_PATH_CACHE();
// Forgets every cached answer and folder listing (tests that swap icon folders).
void clear_icon_path_cache();

// The RFC 8089 file URI of an absolute path: forward slashes, every byte outside the
// unreserved characters percent-encoded.
std::string file_uri(const std::filesystem::path& absolute_path);

// The file-system calls of the icon search, so tests can count and fake them.
class IconFileSystem {
public:
    virtual ~IconFileSystem() = default;
    virtual bool is_directory(const std::filesystem::path& path) const = 0;
    virtual bool is_file(const std::filesystem::path& path) const = 0;
    // The folder's files matching "*.png", in listing order; on an error, those listed so far.
    virtual std::vector<std::filesystem::path> list_png_files(const std::filesystem::path& folder) const = 0;
    // The absolute path with symbolic links resolved.
    virtual std::filesystem::path resolve(const std::filesystem::path& path) const = 0;
};

// The real file system.
const IconFileSystem& native_icon_file_system();
// Routes the icon search through another file system; nullptr restores the real one.
void set_icon_file_system(const IconFileSystem* file_system);

}  // namespace cw
