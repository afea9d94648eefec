#include "calc/resource_folder.h"

#include <optional>
#include <system_error>

namespace cw {
namespace {

std::optional<std::filesystem::path>& chosen_folder()
{
    static std::optional<std::filesystem::path> folder;
    return folder;
}

bool holds_game_data(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "data" / "items_base.json", error);
}

}  // namespace

std::filesystem::path find_resource_folder(const std::filesystem::path& executable_folder)
{
    if (!executable_folder.empty()) {
        if (holds_game_data(executable_folder))
            return executable_folder;
        const auto installed = (executable_folder / ".." / "share" / "cinderwatch").lexically_normal();
        if (holds_game_data(installed))
            return installed;
    }
    std::error_code error;
    return std::filesystem::current_path(error);
}

std::filesystem::path resource_folder()
{
    auto& folder = chosen_folder();
    if (!folder)
        folder = find_resource_folder(executable_path().parent_path());
    return *folder;
}

void set_resource_folder(const std::filesystem::path& folder)
{
    chosen_folder() = folder;
}

std::string resource_path(const std::string& relative_path)
{
    return utf8_text(resource_folder() / utf8_path(relative_path).make_preferred());
}

std::filesystem::path utf8_path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8_text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace cw
