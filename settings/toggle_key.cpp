#include "settings/toggle_key.h"

#include <algorithm>
#include <cctype>

namespace cw {
namespace {

std::string lower(std::string_view text)
{
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// "f1".."f12" as its number; 0 for anything else ("f01" and "f13" included).
int function_key_number(const std::string& name)
{
    if (name.size() < 2 || name.size() > 3 || name[0] != 'f' || name[1] == '0')
        return 0;
    int number = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number >= 1 && number <= 12 ? number : 0;
}

}  // namespace

std::string toggle_key_text(const ToggleKey& key)
{
    std::string text;
    if (key.ctrl)
        text += "Ctrl+";
    if (key.alt)
        text += "Alt+";
    if (key.shift)
        text += "Shift+";
    return text + "F" + std::to_string(key.function_key);
}

std::optional<ToggleKey> parse_toggle_key(std::string_view text)
{
    ToggleKey key;
    key.function_key = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = text.find('+', start);
        const std::string part = lower(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
        const bool last = plus == std::string_view::npos;
        if (last) {
            key.function_key = function_key_number(part);
            if (key.function_key == 0)
                return std::nullopt;
            return key;
        }
        bool* modifier = part == "ctrl" ? &key.ctrl : part == "alt" ? &key.alt : part == "shift" ? &key.shift : nullptr;
        if (!modifier || *modifier)
            return std::nullopt;
        *modifier = true;
        start = plus + 1;
    }
}

std::string toggle_key_refusal(const ToggleKey& key, bool windows)
{
    if (windows && key.function_key == 12)
        return "Windows keeps F12 for debuggers: choose another key.";
    if (key.alt && !key.ctrl && !key.shift && key.function_key == 4)
        return "Alt+F4 closes the focused window: choose another key.";
    return {};
}

}  // namespace cw
