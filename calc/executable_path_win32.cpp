#include "calc/resource_folder.h"

#include <windows.h>

#include <vector>

namespace cw {

std::filesystem::path executable_path()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                                static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length)).lexically_normal();
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace cw
