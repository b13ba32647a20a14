#pragma once
// What a record needs to declare its JSON field table, without nlohmann's full header or the reading
// and writing templates: those live in "engine/data/Json.h", included only where records are read or
// written. See there for the rules.
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct JsonResult {
    bool ok = true;
    std::string key;      // dotted path of the offending key; empty for the top level
    std::string message;  // what was wrong

    explicit operator bool() const { return ok; }
};

// One entry of a field table: the JSON key and the member it maps to.
template <class Owner, class Member>
struct JsonField {
    const char* name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr JsonField<Owner, Member> Field(const char* name, Member Owner::*member) {
    return {name, member};
}

template <class T>
concept HasJsonFields = requires {
    T::JsonFields();
};

// Deepest nesting of arrays and objects a parsed document may have: deeper ones are refused before
// parsing, since building, copying and writing a document recurse once per level.
inline constexpr int kMaxJsonDepth = 256;

// Parses without throwing; on failure `out` is left as it was and `error` (when given) says why.
bool ParseJson(std::string_view text, Json& out, std::string* error = nullptr);
bool ParseJson(std::string_view text, OrderedJson& out, std::string* error = nullptr);
// Compact (indent < 0) or indented text; invalid UTF-8 in strings is replaced instead of throwing.
std::string DumpJson(const Json& json, int indent = -1);
std::string DumpJson(const OrderedJson& json, int indent = -1);

}  // namespace engine
