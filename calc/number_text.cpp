#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace cw {
namespace {

// Decimal exponents, inclusive below and exclusive above, written without exponent form.
constexpr int fixed_form_min_exponent = -4;
constexpr int fixed_form_end_exponent = 16;

// Places the shortest digits around a decimal point: digits "12345" with exponent 2 are
// 123.45, with exponent -2 they are 0.012345; an integral value gets ".0".
std::string fixed_form(const std::string& digits, int exponent)
{
    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    std::string text;
    if (point <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= count) {
        text = digits + std::string(static_cast<std::size_t>(point - count), '0') + ".0";
    } else {
        text = digits.substr(0, static_cast<std::size_t>(point)) + "." +
               digits.substr(static_cast<std::size_t>(point));
    }
    return text;
}

}  // namespace

std::string number_text(std::int64_t value)
{
    return std::to_string(value);
}

std::string number_text(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    // The shortest digits that read back to the value, as d.ddde+XX.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (written.ec != std::errc())
        return {};
    const std::string scientific(buffer, written.ptr);

    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    if (exponent < fixed_form_min_exponent || exponent >= fixed_form_end_exponent)
        return scientific;

    const bool negative = scientific.front() == '-';
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    return (negative ? "-" : "") + fixed_form(digits, exponent);
}

std::string number_text(const Amount& value)
{
    if (value.is_whole())
        return number_text(value.whole_value());
    if (value.is_real())
        return number_text(value.real_value());
    return value.other_text();
}

}  // namespace cw
