#include "calc/resource_folder.h"

#include <system_error>

namespace cw {

std::filesystem::path executable_path()
{
    std::error_code error;
    // Linux names the running executable here; the link is resolved to the real file.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return path.lexically_normal();
}

}  // namespace cw
