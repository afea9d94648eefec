#include "settings/json_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cw {

std::optional<long long> whole_number(const nlohmann::ordered_json& value)
{
    using limits = std::numeric_limits<long long>;
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<long long>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<unsigned long long>();
        return number > static_cast<unsigned long long>(limits::max()) ? limits::max()
                                                                         : static_cast<long long>(number);
    }
    if (value.is_number_float()) {
        const double number = std::trunc(value.get<double>());
        if (std::isnan(number))
            return std::nullopt;
        // 2^63 is exactly representable; anything at or beyond it is out of range.
        constexpr double bound = 9223372036854775808.0;
        if (number >= bound)
            return limits::max();
        if (number < -bound)
            return limits::min();
        return static_cast<long long>(number);
    }
    return std::nullopt;
}

int clamp_whole(long long value, int lowest, int highest)
{
    return static_cast<int>(std::clamp<long long>(value, lowest, highest));
}

std::optional<int> whole_number_in(const nlohmann::ordered_json& value, int lowest, int highest)
{
    const std::optional<long long> number = whole_number(value);
    if (!number)
        return std::nullopt;
    return clamp_whole(*number, lowest, highest);
}

bool truth_value(const nlohmann::ordered_json& value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::discarded:
        return false;
    case nlohmann::ordered_json::value_t::boolean:
        return value.get<bool>();
    case nlohmann::ordered_json::value_t::number_integer:
        return value.get<long long>() != 0;
    case nlohmann::ordered_json::value_t::number_unsigned:
        return value.get<unsigned long long>() != 0;
    case nlohmann::ordered_json::value_t::number_float:
        return value.get<double>() != 0.0;
    case nlohmann::ordered_json::value_t::string:
        return !value.get_ref<const std::string&>().empty();
    case nlohmann::ordered_json::value_t::array:
    case nlohmann::ordered_json::value_t::object:
        return !value.empty();
    case nlohmann::ordered_json::value_t::binary:
        return !value.get_binary().empty();
    }
    return false;
}

std::string json_type_text(const nlohmann::ordered_json& value)
{
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::boolean:
        return "a true/false value";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
        return "a whole number";
    case nlohmann::ordered_json::value_t::number_float:
        return "a real number";
    case nlohmann::ordered_json::value_t::string:
        return "a string";
    case nlohmann::ordered_json::value_t::array:
        return "an array";
    case nlohmann::ordered_json::value_t::object:
        return "an object";
    case nlohmann::ordered_json::value_t::binary:
    case nlohmann::ordered_json::value_t::discarded:
        break;
    }
    return "an unknown value";
}

}  // namespace cw
