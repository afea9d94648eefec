#include "settings/settings_file_ops.h"

namespace cw {
namespace {

SettingsFileOps*& installed_ops()
{
    static SettingsFileOps* ops = nullptr;
    return ops;
}

}  // namespace

std::error_code SettingsFileOps::create_directories(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

SettingsFileOps& settings_file_ops()
{
    static SettingsFileOps system_ops;
    SettingsFileOps* ops = installed_ops();
    return ops ? *ops : system_ops;
}

void set_settings_file_ops(SettingsFileOps* ops)
{
    installed_ops() = ops;
}

}  // namespace cw
