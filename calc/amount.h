#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace cw {

// A number as the data files wrote it: whole numbers and reals stay apart through every
// answer, because the cards print them differently (1000 and 1000.0). Values that are not
// numbers at all (text in a damage map) are carried as their text and shown as they stand.
class Amount {
public:
    Amount() : value_(std::int64_t{0}) {}
    static Amount whole(std::int64_t v) { return Amount(v); }
    static Amount real(double v) { return Amount(v); }
    static Amount other(std::string text) { return Amount(std::move(text)); }

    bool is_whole() const { return std::holds_alternative<std::int64_t>(value_); }
    bool is_real() const { return std::holds_alternative<double>(value_); }
    bool is_number() const { return !std::holds_alternative<std::string>(value_); }

    std::int64_t whole_value() const { return std::get<std::int64_t>(value_); }
    double real_value() const { return std::get<double>(value_); }
    const std::string& other_text() const { return std::get<std::string>(value_); }

    // The number as a real; 0 for a value that is not a number.
    double to_double() const;

    // Arithmetic keeps the kind: whole with whole stays whole (saturating at the 64-bit
    // limits instead of wrapping), anything with a real becomes real. A value that is not a
    // number is returned unchanged by multiplication and treated as 0 by addition.
    Amount times(std::int64_t factor) const;
    Amount plus(const Amount& other) const;

    bool operator==(const Amount&) const = default;

private:
    explicit Amount(std::int64_t v) : value_(v) {}
    explicit Amount(double v) : value_(v) {}
    explicit Amount(std::string v) : value_(std::move(v)) {}

    std::variant<std::int64_t, double, std::string> value_;
};

std::int64_t saturating_mul(std::int64_t a, std::int64_t b);
std::int64_t saturating_add(std::int64_t a, std::int64_t b);
// A real cut toward zero, held at the 64-bit limits; not-a-number gives 0.
std::int64_t truncate_to_whole(double value);
// The same for an amount; a whole amount stands as it is.
std::int64_t truncate_to_whole(const Amount& value);

// An insertion-ordered map from item key to amount; its order is the order of the card rows,
// and two maps are equal when they hold the same entries in the same order. Most maps hold
// a handful of entries, found by a linear search; a map that grows past that (a data file
// with thousands of targets, a reverse raid over them) gets a hash index, so that filling
// it stays linear.
class AmountMap {
public:
    using Entry = std::pair<std::string, Amount>;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    const Amount* find(const std::string& key) const;
    bool contains(const std::string& key) const { return find(key) != nullptr; }

    // Replaces the value of a key that is present (keeping its place) or appends a new key.
    void set(const std::string& key, Amount value);
    // Sums into a key that is present (keeping its place) or appends a new key.
    void add(const std::string& key, const Amount& value);
    void add_all(const AmountMap& other);

    bool operator==(const AmountMap& other) const { return entries_ == other.entries_; }

private:
    static constexpr std::size_t linear_search_limit = 16;

    Amount* find_value(const std::string& key);
    void append(const std::string& key, Amount value);

    std::vector<Entry> entries_;
    // Position of each key; empty while the map is small enough for a linear search.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace cw
