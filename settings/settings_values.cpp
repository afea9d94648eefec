#include "settings/settings_values.h"

#include <cmath>
#include <limits>

namespace cw::settings_values {
namespace {

int limited_to_int(long long value)
{
    constexpr long long low = std::numeric_limits<int>::min();
    constexpr long long high = std::numeric_limits<int>::max();
    return static_cast<int>(value < low ? low : value > high ? high : value);
}

}  // namespace

std::optional<long long> whole_number(const Json& value)
{
    if (value.is_number_integer())
        return value.get<long long>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        return number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? std::numeric_limits<long long>::max()
                   : static_cast<long long>(number);
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number))
            return std::nullopt;
        if (number >= 9.2e18)
            return std::numeric_limits<long long>::max();
        if (number <= -9.2e18)
            return std::numeric_limits<long long>::min();
        return static_cast<long long>(number);
    }
    return std::nullopt;
}

bool truth_value(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return value.get<double>() != 0.0;
    case Json::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
    case Json::value_t::binary:
        return !value.empty();
    case Json::value_t::null:
    case Json::value_t::discarded:
        return false;
    }
    return false;
}

const Json* member(const Json& document, const char* key)
{
    if (!document.is_object())
        return nullptr;
    const auto found = document.find(key);
    return found == document.end() ? nullptr : &*found;
}

int read_int(const Json& document, const char* key, int fallback)
{
    const Json* value = member(document, key);
    const std::optional<long long> number = value ? whole_number(*value) : std::nullopt;
    return number ? limited_to_int(*number) : fallback;
}

bool read_bool(const Json& document, const char* key, bool fallback)
{
    const Json* value = member(document, key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string read_string(const Json& document, const char* key, const std::string& fallback)
{
    const Json* value = member(document, key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

template <std::size_t count>
std::optional<std::array<int, count>> read_whole_numbers(const Json& value)
{
    if (!value.is_array() || value.size() < count)
        return std::nullopt;
    std::array<int, count> numbers{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<long long> number = whole_number(value[i]);
        if (!number)
            return std::nullopt;
        numbers[i] = limited_to_int(*number);
    }
    return numbers;
}

template std::optional<std::array<int, 2>> read_whole_numbers<2>(const Json&);
template std::optional<std::array<int, 3>> read_whole_numbers<3>(const Json&);
template std::optional<std::array<int, 4>> read_whole_numbers<4>(const Json&);

}  // namespace cw::settings_values
