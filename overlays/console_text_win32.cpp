#include "overlays/console_text.h"

#include <windows.h>

#include <climits>

namespace cw {

unsigned console_output_code_page()
{
    const UINT code_page = GetConsoleOutputCP();
    return code_page != 0 ? code_page : GetOEMCP();
}

std::optional<std::string> console_text_to_utf8(std::string_view bytes, unsigned code_page)
{
    if (bytes.empty())
        return std::string();
    if (bytes.size() > INT_MAX / 4)
        return std::nullopt;
    const int length = static_cast<int>(bytes.size());
    const int wide_length = MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
    if (wide_length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(wide_length), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), length, wide.data(), wide_length);
    const int utf8_length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
    if (utf8_length <= 0)
        return std::nullopt;
    std::string utf8(static_cast<std::size_t>(utf8_length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, utf8.data(), utf8_length, nullptr, nullptr);
    return utf8;
}

}  // namespace cw
