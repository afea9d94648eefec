#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "calc/number_text.h"
#include "calc/queries.h"
#include "support/data_fixture.h"

namespace cw {
namespace {

TEST(NumberText, WholeNumbersAndOtherValues)
{
    EXPECT_EQ(number_text(Amount::whole(1000)), "1000");
    EXPECT_EQ(number_text(Amount::whole(-7)), "-7");
    EXPECT_EQ(number_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(number_text(Amount::other("high")), "high");
}

TEST(NumberText, RealsAreShortestWithAFractionAndExponentOnlyAtTheEdges)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {1000.0, "1000.0"},
        {288.3, "288.3"},
        {-288.3, "-288.3"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {123456789.125, "123456789.125"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {-1e16, "-1e+16"},
        {1.5e16, "1.5e+16"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {0.0001, "0.0001"},
        {-0.0001, "-0.0001"},
        {0.00012345, "0.00012345"},
        {0.00009999, "9.999e-05"},
        {1e-05, "1e-05"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(number_text(value), text) << text;
        EXPECT_EQ(number_text(Amount::real(value)), text) << text;
    }
}

// The damage card shows get_damage's four-place rounding through the number text: the two
// must agree, ties and both exponent edges included.
TEST(NumberText, AgreesWithTheRoundingOfDamage)
{
    test::TempDataFolder folder(R"({"x": {"damage": {
        "tie_down": 0.03125, "tie_up": 0.09375, "tie_neg": -0.15625, "tie_big": 1.21875,
        "sum": 0.1, "card": 288.3, "tiny": 0.00004, "small": 0.00006, "neg_tiny": -0.00001,
        "below_edge": 4999999999999999.0, "edge": 5e15, "large": 1e300, "whole": 250}}})");
    folder.load();
    const std::vector<std::tuple<std::string, std::int64_t, std::string>> cases = {
        {"tie_down", 1, "0.0312"},  // exact binary tie: to the even digit
        {"tie_up", 1, "0.0938"},
        {"tie_neg", 1, "-0.1562"},
        {"tie_big", 1, "1.2188"},
        {"sum", 3, "0.3"},          // 0.30000000000000004 before rounding
        {"card", 1, "288.3"},
        {"card", 3, "864.9"},       // 864.9000000000001 before rounding
        {"tiny", 1, "0.0"},
        {"small", 1, "0.0001"},
        {"neg_tiny", 1, "-0.0"},    // the sign of a negative value rounded to zero stays
        {"below_edge", 2, "9999999999999998.0"},
        {"edge", 2, "1e+16"},
        {"large", 1, "1e+300"},
        {"large", 1000000000, "inf"},
        {"whole", 4, "1000"},
    };
    for (const auto& [key, amount, text] : cases) {
        const auto damage = get_damage("x", amount);
        ASSERT_TRUE(damage.has_value());
        EXPECT_EQ(number_text(*damage->find(key)), text) << key << " x" << amount;
    }
}

// For any value the number text of the rounded value never shows more than four places
// below 1e16, and reads back to the rounded value. Where every four-place decimal still
// fits a double's precision it is exactly the decimal rounding of the value.
TEST(NumberText, RoundedValuesReadBackWithAtMostFourPlaces)
{
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-9, 20);
    for (int i = 0; i < 200000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const double rounded = round_to_places(value, 4);
        const std::string text = number_text(rounded);

        double read_back = 0;
        std::from_chars(text.data(), text.data() + text.size(), read_back);
        ASSERT_EQ(read_back, rounded) << text;
        if (std::fabs(rounded) >= 1e16)
            continue;
        ASSERT_EQ(text.find('e'), std::string::npos) << text;
        const auto point = text.find('.');
        ASSERT_NE(point, std::string::npos) << text;
        ASSERT_LE(text.size() - point - 1, 4u) << text;

        if (std::fabs(value) < 1e10) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                           std::chars_format::fixed, 4).ptr;
            std::string decimal(buffer, end);
            while (decimal.back() == '0' && decimal[decimal.size() - 2] != '.')
                decimal.pop_back();
            ASSERT_EQ(text, decimal) << value;
        }
    }
}

}  // namespace
}  // namespace cw
