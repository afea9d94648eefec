#include "calc/queries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "calc/game_data.h"

namespace cw {
namespace {

constexpr std::int64_t max_whole = std::numeric_limits<std::int64_t>::max();

// Text that holds a decimal whole number, with optional surrounding white space and sign.
std::optional<std::int64_t> whole_from_text(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    std::string_view digits(text.data() + first, last - first + 1);
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = saturating_add(saturating_mul(value, 10), c - '0');
    return negative ? -value : value;
}

std::int64_t read_yield(const nlohmann::ordered_json& raw)
{
    if (raw.is_null())
        return 1;
    if (raw.is_number_unsigned())
        return static_cast<std::int64_t>(std::min<std::uint64_t>(raw.get<std::uint64_t>(), max_whole));
    if (raw.is_number_integer())
        return raw.get<std::int64_t>();
    if (raw.is_number_float())
        return truncate_to_whole(raw.get<double>());
    if (raw.is_string())
        return whole_from_text(raw.get<std::string>()).value_or(1);
    return 1;
}

// Depth-first expansion. The path guards against a recipe cycle in bad data: an item met
// again on its own path is taken as raw instead of recursing forever; the budget bounds
// the work on recipes that share sub-recipes level after level.
AmountMap resolve_on_path(const std::string& item, const Amount& amount,
                          std::vector<const std::string*>& path, std::size_t& budget)
{
    if (budget == 0)
        return {};
    --budget;
    const ItemEntry* entry = DATA.find(item);
    if (!entry || !entry->craft || entry->craft->empty())
        return {};
    const std::int64_t crafts = get_crafts_needed(item, amount);
    AmountMap total;
    path.push_back(&item);
    for (const auto& [ingredient_key, per_craft] : *entry->craft) {
        const std::string& ingredient = ingredient_key;
        const Amount need = per_craft.times(crafts);
        const bool on_path = std::any_of(path.begin(), path.end(),
                                         [&](const std::string* k) { return *k == ingredient; });
        AmountMap sub;
        if (!on_path)
            sub = resolve_on_path(ingredient, need, path, budget);
        if (sub.empty())
            total.add(ingredient, need);
        else
            total.add_all(sub);
    }
    path.pop_back();
    return total;
}

}  // namespace

std::int64_t get_craft_yield(const std::string& item)
{
    const ItemEntry* entry = DATA.find(item);
    const std::int64_t yield = entry && entry->craft_yield ? read_yield(*entry->craft_yield) : 1;
    return std::max<std::int64_t>(1, yield);
}

std::int64_t get_crafts_needed(const std::string& item, std::int64_t amount)
{
    const std::int64_t wanted = std::max<std::int64_t>(1, amount);
    const std::int64_t yield = get_craft_yield(item);
    return wanted / yield + (wanted % yield != 0 ? 1 : 0);
}

std::int64_t get_crafts_needed(const std::string& item, const Amount& amount)
{
    if (amount.is_whole())
        return get_crafts_needed(item, amount.whole_value());
    return get_crafts_needed(item, truncate_to_whole(amount));
}

AmountMap get_direct_recipe(const std::string& item, std::int64_t amount)
{
    const ItemEntry* entry = DATA.find(item);
    if (!entry || !entry->craft)
        return {};
    const std::int64_t crafts = get_crafts_needed(item, amount);
    AmountMap recipe;
    for (const auto& [ingredient, per_craft] : *entry->craft)
        recipe.add(ingredient, per_craft.times(crafts));
    return recipe;
}

AmountMap resolve(const std::string& item, const Amount& amount)
{
    std::vector<const std::string*> path;
    std::size_t budget = MAX_RECIPE_EXPANSIONS;
    return resolve_on_path(item, amount, path, budget);
}

AmountMap resolve(const std::string& item, std::int64_t amount)
{
    return resolve(item, Amount::whole(amount));
}

AmountMap get_base_cost(const std::string& item, std::int64_t amount)
{
    return resolve(item, amount);
}

std::optional<AmountMap> get_recycle(const std::string& item, std::int64_t amount)
{
    const AmountMap* outputs = RECYCLER.find(item);
    if (!outputs)
        return std::nullopt;
    AmountMap yield;
    for (const auto& [output, per_item] : *outputs)
        yield.add(output, per_item.times(amount));
    return yield;
}

double round_to_places(double value, int places)
{
    if (!std::isfinite(value))
        return value;
    // The shortest correctly rounded fixed form is exactly what decimal rounding of the
    // binary value gives, ties to even included; reading it back gives the rounded double.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::fixed, places);
    if (written.ec != std::errc())
        return value;
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return rounded;
}

std::optional<AmountMap> get_damage(const std::string& item, std::int64_t amount)
{
    const ItemEntry* entry = DATA.find(item);
    if (!entry || !entry->damage || entry->damage->empty())
        return std::nullopt;
    AmountMap scaled;
    for (const auto& [key, value] : *entry->damage) {
        if (value.is_whole())
            scaled.set(key, value.times(amount));
        else if (value.is_real())
            scaled.set(key, Amount::real(round_to_places(value.real_value() * static_cast<double>(amount), 4)));
        else
            scaled.set(key, value);
    }
    return scaled;
}

}  // namespace cw
