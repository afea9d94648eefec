#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "settings/settings_file_ops.h"

namespace cw::test {

// The steps of a save that a test can make fail.
enum class SaveStep { create_directories, create_temp, write, flush, close, replace, sync_directory };

// The system's file operations, except that one step fails with the given error and every
// step is counted. A failing write first writes half of its bytes, as a full disk would.
class FaultyFileOps : public SettingsFileOps {
public:
    explicit FaultyFileOps(std::vector<SaveStep> failing = {},
                           std::errc error = std::errc::io_error)
        : failing_(std::move(failing)), error_(std::make_error_code(error))
    {
    }

    int replaces = 0;

    // From now on these steps fail, and no other.
    void fail(std::vector<SaveStep> failing, std::errc error = std::errc::io_error)
    {
        failing_ = std::move(failing);
        error_ = std::make_error_code(error);
    }

    std::error_code create_directories(const std::filesystem::path& folder) override
    {
        return fails(SaveStep::create_directories) ? error_ : SettingsFileOps::create_directories(folder);
    }
    std::error_code create_temp(const std::filesystem::path& folder, TempFile& file) override
    {
        return fails(SaveStep::create_temp) ? error_ : SettingsFileOps::create_temp(folder, file);
    }
    std::error_code write_all(TempFile& file, std::string_view bytes) override
    {
        if (!fails(SaveStep::write))
            return SettingsFileOps::write_all(file, bytes);
        SettingsFileOps::write_all(file, bytes.substr(0, bytes.size() / 2));
        return error_;
    }
    std::error_code flush_to_disk(TempFile& file) override
    {
        return fails(SaveStep::flush) ? error_ : SettingsFileOps::flush_to_disk(file);
    }
    std::error_code close(TempFile& file) override
    {
        const bool was_open = file.open();
        const std::error_code closed = SettingsFileOps::close(file);
        return was_open && fails(SaveStep::close) ? error_ : closed;
    }
    std::error_code replace(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        ++replaces;
        return fails(SaveStep::replace) ? error_ : SettingsFileOps::replace(from, to);
    }
    std::error_code sync_directory(const std::filesystem::path& folder) override
    {
        return fails(SaveStep::sync_directory) ? error_ : SettingsFileOps::sync_directory(folder);
    }

private:
    bool fails(SaveStep step) const
    {
        for (SaveStep failing : failing_) {
            if (failing == step)
                return true;
        }
        return false;
    }

    std::vector<SaveStep> failing_;
    std::error_code error_;
};

// The "overlay_settings_*.tmp" files in a folder.
inline std::vector<std::filesystem::path> temp_files_in(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind("overlay_settings_", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(entry->path());
    }
    return found;
}

}  // namespace cw::test
