#include "calc/amount.h"

#include <cmath>
#include <limits>

namespace cw {

namespace {
constexpr std::int64_t max_whole = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t min_whole = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t saturating_mul(std::int64_t a, std::int64_t b)
{
    if (a == 0 || b == 0)
        return 0;
    const bool negative = (a < 0) != (b < 0);
    const bool overflows = a > 0 ? (b > 0 ? a > max_whole / b : b < min_whole / a)
                                 : (b > 0 ? a < min_whole / b : b < max_whole / a);
    if (overflows)
        return negative ? min_whole : max_whole;
    return a * b;
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > max_whole - b)
        return max_whole;
    if (b < 0 && a < min_whole - b)
        return min_whole;
    return a + b;
}

double Amount::to_double() const
{
    if (is_whole())
        return static_cast<double>(whole_value());
    if (is_real())
        return real_value();
    return 0.0;
}

Amount Amount::times(std::int64_t factor) const
{
    if (is_whole())
        return whole(saturating_mul(whole_value(), factor));
    if (is_real())
        return real(real_value() * static_cast<double>(factor));
    return *this;
}

Amount Amount::plus(const Amount& other) const
{
    if (!other.is_number())
        return *this;
    if (!is_number())
        return other;
    if (is_whole() && other.is_whole())
        return whole(saturating_add(whole_value(), other.whole_value()));
    return real(to_double() + other.to_double());
}

const Amount* AmountMap::find(const std::string& key) const
{
    for (const auto& [k, v] : entries_)
        if (k == key)
            return &v;
    return nullptr;
}

void AmountMap::set(const std::string& key, Amount value)
{
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

void AmountMap::add(const std::string& key, const Amount& value)
{
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = v.plus(value);
            return;
        }
    }
    entries_.emplace_back(key, value);
}

void AmountMap::add_all(const AmountMap& other)
{
    for (const auto& [k, v] : other)
        add(k, v);
}

std::int64_t truncate_to_whole(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t truncate_to_whole(const Amount& value)
{
    return value.is_whole() ? value.whole_value() : truncate_to_whole(value.to_double());
}

}  // namespace cw
