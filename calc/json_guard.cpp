#include "calc/json_guard.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace cw {
namespace {

using Json = nlohmann::ordered_json;

// Builds the document as the parser reads it. Objects of a few members find a repeated key
// by a linear search; a bigger one gets an index of its keys, so each member costs the same
// however many came before it.
class OrderedDocumentBuilder : public nlohmann::json_sax<Json> {
public:
    Json document;
    std::string parser_message;
    bool too_deep = false;

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t& value) override { return put(Json(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& key) override;
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        parser_message = error.what();
        return false;
    }

private:
    static constexpr std::size_t linear_search_limit = 16;

    // Positions of an object's members, hashed and compared by the member's key, so that no
    // key is held twice.
    struct KeyAt {
        const Json::object_t* members;
        const std::string& operator()(std::size_t position) const
        {
            return (members->begin() + static_cast<std::ptrdiff_t>(position))->first;
        }
    };
    struct HashKeyAt {
        KeyAt key;
        std::size_t operator()(std::size_t position) const { return std::hash<std::string>()(key(position)); }
    };
    struct SameKeyAt {
        KeyAt key;
        bool operator()(std::size_t a, std::size_t b) const { return key(a) == key(b); }
    };
    using MemberIndex = std::unordered_set<std::size_t, HashKeyAt, SameKeyAt>;

    struct OpenContainer {
        Json* value;
        std::unique_ptr<MemberIndex> member_index;  // none while the object is small
    };

    // Where a value goes: the document itself, the end of the open array, or the member
    // the last key named.
    Json* place(Json&& value)
    {
        if (open_.empty()) {
            document = std::move(value);
            return &document;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            auto& elements = container.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    bool put(Json&& value)
    {
        place(std::move(value));
        return true;
    }

    bool open(Json&& container)
    {
        if (open_.size() >= MAX_JSON_NESTING) {
            too_deep = true;
            return false;
        }
        // A container's own container grows no further until it is closed, so the pointer
        // stays valid.
        open_.push_back({place(std::move(container)), {}});
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }

    std::vector<OpenContainer> open_;
    Json* member_ = nullptr;
};

bool OrderedDocumentBuilder::key(string_t& key)
{
    OpenContainer& object = open_.back();
    auto& members = object.value->get_ref<Json::object_t&>();
    if (!object.member_index && members.size() < linear_search_limit) {
        for (auto& [present, value] : members) {
            if (present == key) {
                member_ = &value;
                return true;
            }
        }
        members.emplace_back(std::move(key), nullptr);
        member_ = &members.back().second;
        return true;
    }
    if (!object.member_index) {
        const KeyAt key_at{&members};
        object.member_index = std::make_unique<MemberIndex>(members.size() * 2, HashKeyAt{key_at}, SameKeyAt{key_at});
        for (std::size_t i = 0; i < members.size(); ++i)
            object.member_index->insert(i);
    }
    // Appended to the vector beneath ordered_json's map, whose own insertion would search,
    // and taken back when the index already holds the key.
    members.emplace_back(std::move(key), nullptr);
    const auto [present, added] = object.member_index->insert(members.size() - 1);
    if (!added)
        members.pop_back();
    member_ = &(members.begin() + static_cast<std::ptrdiff_t>(*present))->second;
    return true;
}

}  // namespace

JsonTextError::JsonTextError(const std::string& reason, std::string parser_message)
    : std::runtime_error(reason), parser_message_(std::move(parser_message))
{
}

Json parse_json_text(std::string_view text)
{
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonTextError("holds a NUL byte at byte " + std::to_string(nul + 1));
    OrderedDocumentBuilder builder;
    if (Json::sax_parse(text, &builder))
        return std::move(builder.document);
    if (builder.too_deep)
        throw JsonTextError("nests arrays and objects more than " + std::to_string(MAX_JSON_NESTING) + " levels deep");
    // Syntax errors, and numbers too large for a double ("1e999"), which the parser reports
    // as out of range rather than as a parse error.
    throw JsonTextError("is not valid JSON: " + builder.parser_message, builder.parser_message);
}

}  // namespace cw
