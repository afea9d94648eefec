#include "calc/item_icons.h"
#include "calc/percent_encoding.h"
#include "calc/resource_folder.h"

#include <system_error>

namespace cw {
namespace {

bool has_png_extension(const std::string& name)
{
    static const std::string extension = ".png";
    if (name.size() <= extension.size())
        return false;
    const std::string tail = name.substr(name.size() - extension.size());
#ifdef _WIN32
    // Windows matches "*.png" without regard to case.
    std::string lowered = tail;
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered == extension;
#else
    return tail == extension;
#endif
}

class NativeIconFileSystem final : public IconFileSystem {
public:
    bool is_directory(const std::filesystem::path& path) const override
    {
        std::error_code error;
        return std::filesystem::is_directory(path, error);
    }

    bool is_file(const std::filesystem::path& path) const override
    {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    }

    std::vector<std::filesystem::path> list_png_files(const std::filesystem::path& folder) const override
    {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
            std::error_code type_error;
            if (it->is_regular_file(type_error) && has_png_extension(utf8_text(it->path().filename())))
                files.push_back(it->path());
        }
        return files;
    }

    std::filesystem::path resolve(const std::filesystem::path& path) const override
    {
        std::error_code error;
        auto resolved = std::filesystem::canonical(path, error);
        if (error)
            resolved = std::filesystem::absolute(path, error).lexically_normal();
        return resolved;
    }
};

}  // namespace

const IconFileSystem& native_icon_file_system()
{
    static const NativeIconFileSystem file_system;
    return file_system;
}

std::string file_uri(const std::filesystem::path& absolute_path)
{
    const std::u8string generic = absolute_path.generic_u8string();
    std::string encoded =
        percent_encode(std::string_view(reinterpret_cast<const char*>(generic.data()), generic.size()), "/");
    if (encoded.starts_with("//"))
        return "file:" + encoded;  // a network share: the host follows the two slashes
    if (encoded.starts_with("/"))
        return "file://" + encoded;
    // A drive letter path (C:/...): its colon stays, as the file URI form writes it.
    if (encoded.size() >= 4 && encoded.compare(1, 3, "%3A") == 0)
        encoded.replace(1, 3, ":");
    return "file:///" + encoded;
}

}  // namespace cw
