#include "calc/json_guard.h"

#include <nlohmann/json.hpp>

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

// Follows the parse without building anything, counting open arrays and objects, and stops
// it at the first level beyond the limit. A syntax error also stops it; telling that error
// is left to the parse proper.
class NestingCheck : public nlohmann::json_sax<Json> {
public:
    bool too_deep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    std::size_t depth_ = 0;

    bool open()
    {
        too_deep = ++depth_ > MAX_JSON_NESTING;
        return !too_deep;
    }
    bool close()
    {
        --depth_;
        return true;
    }
};

}  // namespace

std::optional<std::string> json_text_problem(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "holds a NUL byte at byte " + std::to_string(nul + 1);
    NestingCheck check;
    Json::sax_parse(text, &check);
    if (check.too_deep)
        return "nests arrays and objects more than " + std::to_string(MAX_JSON_NESTING) + " levels deep";
    return std::nullopt;
}

}  // namespace cw
