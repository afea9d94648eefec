#include "settings/settings_file_ops.h"

namespace cw {

std::error_code SettingsFileOps::create_directories(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

}  // namespace cw
