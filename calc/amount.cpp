#include "calc/amount.h"

#include <cmath>
#include <limits>
#include <utility>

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
    if (!index_.empty()) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    for (const auto& [k, v] : entries_)
        if (k == key)
            return &v;
    return nullptr;
}

Amount* AmountMap::find_value(const std::string& key)
{
    return const_cast<Amount*>(std::as_const(*this).find(key));
}

void AmountMap::append(const std::string& key, Amount value)
{
    entries_.emplace_back(key, std::move(value));
    if (!index_.empty()) {
        index_.emplace(key, entries_.size() - 1);
    } else if (entries_.size() > linear_search_limit) {
        index_.reserve(entries_.size() * 2);
        for (std::size_t i = 0; i < entries_.size(); ++i)
            index_.emplace(entries_[i].first, i);
    }
}

void AmountMap::set(const std::string& key, Amount value)
{
    if (Amount* present = find_value(key))
        *present = std::move(value);
    else
        append(key, std::move(value));
}

void AmountMap::add(const std::string& key, const Amount& value)
{
    if (Amount* present = find_value(key))
        *present = present->plus(value);
    else
        append(key, value);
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
