// The two ordered structures that big inputs fill: JSON documents as the program parses
// them, and AmountMap. Both must behave exactly as the plain ordered structures they
// replace (nlohmann's ordered_json parse, a vector searched from the front), on either side
// of the size where they switch to an index.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/amount.h"
#include "calc/json_guard.h"

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

// An object of n members "k0".."k(n-1)", then the given members, as JSON text.
std::string object_text(int n, const std::string& more = {})
{
    std::string text = "{";
    for (int i = 0; i < n; ++i)
        text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    if (!more.empty())
        text += (n ? ", " : "") + more;
    return text + "}";
}

TEST(JsonText, ParsesAsOrderedJsonDoesKeepingOrderAndTheLastOfRepeatedKeys)
{
    const std::string texts[] = {
        "null",
        "[]",
        "{}",
        R"({"b": 1, "a": [1, 2.5, "x", null, true, {}], "c": {"z": {}, "y": []}})",
        // A repeated key keeps its first place and takes its last value, also a container.
        R"({"a": 1, "b": 2, "a": 3})",
        R"({"a": {"x": 1}, "b": 2, "a": [3, {"a": 1, "a": 2}]})",
        R"([{"a": 1, "a": 2}, {"b": {"c": 1, "c": {"d": 2}}}])",
        // Objects past the size where repeated keys are found through an index.
        object_text(15, R"("k3": "again", "k14": "again", "new": 1)"),
        object_text(16, R"("k0": "again", "k15": "again")"),
        object_text(17, R"("k16": "again", "k0": {"k0": 1, "k0": 2}, "tail": 1)"),
        object_text(500, R"("k250": [1], "k499": null, "k0": {})"),
        "[" + object_text(40, R"("k7": 7.5)") + ", " + object_text(40, R"("k7": "seven")") + "]",
        "\xEF\xBB\xBF{\"after a byte-order mark\": 1}",
        R"({"big": 18446744073709551615, "negative": -9223372036854775808, "real": 1e308})",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 120));
        const Json expected = Json::parse(text);
        const Json parsed = parse_json_text(text);
        EXPECT_EQ(parsed, expected);
        EXPECT_EQ(parsed.dump(), expected.dump());
    }
}

TEST(JsonText, RefusesWhatCannotBeParsedSafelyAndTextThatIsNotJson)
{
    const struct {
        std::string text;
        std::string reason;
        bool parser_message;
    } refused[] = {
        {std::string("{\"a\": 1}\0{", 10), "holds a NUL byte at byte 9", false},
        {"{\"a\": " + std::string(MAX_JSON_NESTING, '[') + std::string(MAX_JSON_NESTING, ']') + "}",
         "nests arrays and objects more than 512 levels deep", false},
        {"{\"a\": ", "is not valid JSON: [json.exception.parse_error.101]", true},
        {"{\"a\": 1} 2", "is not valid JSON: [json.exception.parse_error.101]", true},
        {"{\"a\": 1e999}", "is not valid JSON: [json.exception.out_of_range.406]", true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text.substr(0, 40));
        try {
            (void)parse_json_text(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonTextError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.reason, 0), 0u) << error.what();
            EXPECT_EQ(!error.parser_message().empty(), c.parser_message);
        }
    }
    // The deepest nesting allowed still parses.
    const std::string deepest = "{\"a\": " + std::string(MAX_JSON_NESTING - 1, '[') +
                                std::string(MAX_JSON_NESTING - 1, ']') + "}";
    EXPECT_EQ(parse_json_text(deepest), Json::parse(deepest));
}

// The map AmountMap replaced: a vector searched from the front.
using ModelMap = std::vector<AmountMap::Entry>;

void model_set(ModelMap& model, const std::string& key, const Amount& value, bool add)
{
    for (auto& [k, v] : model) {
        if (k == key) {
            v = add ? v.plus(value) : value;
            return;
        }
    }
    model.emplace_back(key, value);
}

TEST(AmountMapOrder, BehavesAsAVectorSearchedFromTheFrontAtEverySize)
{
    std::mt19937 random(24);
    for (const int key_count : {5, 17, 40, 300}) {
        SCOPED_TRACE(key_count);
        std::uniform_int_distribution<int> pick(0, key_count - 1);
        AmountMap map;
        ModelMap model;
        for (int step = 0; step < 4 * key_count; ++step) {
            const std::string key = "item_" + std::to_string(pick(random));
            const Amount value = step % 3 ? Amount::whole(step) : Amount::real(step + 0.5);
            const bool add = step % 2 == 0;
            if (add)
                map.add(key, value);
            else
                map.set(key, value);
            model_set(model, key, value, add);
            ASSERT_EQ(ModelMap(map.begin(), map.end()), model) << "step " << step;
        }
        for (int k = 0; k < key_count + 3; ++k) {
            const std::string key = "item_" + std::to_string(k);
            const Amount* found = map.find(key);
            const auto in_model = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
            ASSERT_EQ(found != nullptr, in_model != model.end()) << key;
            if (found) {
                EXPECT_EQ(*found, in_model->second) << key;
            }
        }

        // A copy is equal and goes on by itself; the same entries in another order are not.
        AmountMap copy = map;
        EXPECT_EQ(copy, map);
        copy.set("item_0", Amount::other("changed"));
        copy.add("brand_new", Amount::whole(1));
        EXPECT_EQ(*copy.find("item_0"), Amount::other("changed"));
        EXPECT_EQ(copy.find("brand_new")->whole_value(), 1);
        EXPECT_EQ(map.find("brand_new"), nullptr);
        AmountMap reversed;
        for (auto it = model.rbegin(); it != model.rend(); ++it)
            reversed.set(it->first, it->second);
        EXPECT_EQ(reversed == map, model.size() < 2);
    }
}

}  // namespace
}  // namespace cw
