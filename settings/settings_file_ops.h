#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace cw {

// A temporary file opened for writing by SettingsFileOps::create_temp.
struct TempFile {
    std::filesystem::path path;
    std::intptr_t handle = -1;  // a file descriptor, or a Windows HANDLE
    bool open() const { return handle != -1; }
};

// The file-system steps of saving the settings. The defaults do the real work (a POSIX
// and a Win32 version); tests override one step to make it fail, and hand their operations
// to the save that should meet them. Every step reports the system's error instead of
// throwing.
class SettingsFileOps {
public:
    virtual ~SettingsFileOps() = default;

    virtual std::error_code create_directories(const std::filesystem::path& folder);
    // A new file "overlay_settings_<random>.tmp" in the folder, created exclusively and
    // readable and writable by its owner only.
    virtual std::error_code create_temp(const std::filesystem::path& folder, TempFile& file);
    virtual std::error_code write_all(TempFile& file, std::string_view bytes);
    // Forces the written bytes to the storage device.
    virtual std::error_code flush_to_disk(TempFile& file);
    // Always releases the handle, also when it reports an error.
    virtual std::error_code close(TempFile& file);
    // Atomically puts `from` in the place of `to`, replacing an existing file.
    virtual std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes a rename inside the folder durable; succeeds where the system has no such step.
    virtual std::error_code sync_directory(const std::filesystem::path& folder);
    virtual std::error_code remove(const std::filesystem::path& file);
};

}  // namespace cw
