#pragma once
// JSON mapping through a field table per record. Records declare their tables with
// "engine/data/JsonField.h"; this header, with nlohmann's and the templates below, is for the files that
// read or write them.
//
// A record lists its JSON keys once:
//     struct Weapon {
//         std::string id; int damage = 1;
//         template <class = void>
//         static auto JsonFields() {
//             return std::tuple{engine::Field("id", &Weapon::id), engine::Field("damage", &Weapon::damage)};
//         }
//     };
// A derived record may list its base's members (`&Base::x`) or
// `std::tuple_cat(Base::JsonFields(), std::tuple{...})`. The table is a template so that its tuple is
// built only where the record is read or written, not in every file that names the record.
//
// Reading rules:
// - `overwrite` reads each present, non-null key into the current value; missing and null keys keep it.
//   Nested records are overwritten in place; containers (vector, array, map) are replaced whole, their
//   elements decoded from defaults (a null element is a default element).
// - `decode` is a default value overwritten; there, a null for a `std::optional` member resets it
//   (under `overwrite` a null keeps the current value, so a nullable member can only be cleared by decode).
// - Unknown keys are ignored. A wrong type (or an integer out of the member's range, an array of the wrong
//   length) fails the whole call and leaves the target as it was; the result names the dotted key path,
//   e.g. "weapon.damage" or "items[2].id".
// - Integers are strict: a float value for an integer member and 0/1 for a bool member are type errors;
//   an integer value for a float member is fine. Enums read and write their underlying integer.
// - Floats are written in their shortest round-trip form (0.1f writes 0.1).
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonField.h"

namespace engine {

namespace json_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T>
struct IsBasicJson : std::false_type {};
template <>
struct IsBasicJson<Json> : std::true_type {};
template <>
struct IsBasicJson<OrderedJson> : std::true_type {};
template <class>
inline constexpr bool kUnsupported = false;
// Doubles from here up round to infinity as floats (2^128 - 2^103: half an ulp above FLT_MAX).
inline constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;

enum class Mode { Overwrite, Decode };

struct Failure {
    std::string path;
    std::string message;
};

// "expected <what>, got <kind of value>"
std::string Expected(std::string_view what, const Json& got);
std::string Expected(std::string_view what, const OrderedJson& got);
// Prefixes a failure's path with a key ("weapon" + "damage" -> "weapon.damage") or an index ("[2]").
void PrefixKey(Failure& failure, std::string_view key);
void PrefixIndex(Failure& failure, std::size_t index);
// The double that prints as the float's shortest round-trip text.
double ShortestDouble(float value);
bool ReadInteger(std::int64_t lo, std::uint64_t hi, const Json& j, std::int64_t& asSigned, std::uint64_t& asUnsigned,
                 bool& isUnsigned, Failure& failure);
bool ReadInteger(std::int64_t lo, std::uint64_t hi, const OrderedJson& j, std::int64_t& asSigned,
                 std::uint64_t& asUnsigned, bool& isUnsigned, Failure& failure);

template <class J, class T>
bool Read(const J& j, T& value, Mode mode, Failure& failure);
template <class J, class T>
J Write(const T& value);

template <class J, class T>
bool ReadIntegral(const J& j, T& value, Failure& failure) {
    std::int64_t s = 0;
    std::uint64_t u = 0;
    bool isUnsigned = false;
    constexpr auto lo = static_cast<std::int64_t>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (!ReadInteger(lo, hi, j, s, u, isUnsigned, failure)) return false;
    value = isUnsigned ? static_cast<T>(u) : static_cast<T>(s);
    return true;
}

template <class J, class Rec, class Owner, class Member>
bool ReadField(const J& j, Rec& record, const JsonField<Owner, Member>& field, Mode mode, Failure& failure) {
    auto it = j.find(field.name);
    if (it == j.end()) return true;
    Member& member = record.*field.member;
    if (it->is_null()) {
        if constexpr (IsOptional<Member>::value)
            if (mode == Mode::Decode) member.reset();
        return true;
    }
    if (Read(*it, member, mode, failure)) return true;
    PrefixKey(failure, field.name);
    return false;
}

template <class J, class T>
bool ReadElement(const J& j, T& element, Failure& failure) {
    if (j.is_null()) return true;  // a null element stays at its default
    return Read(j, element, Mode::Decode, failure);
}

template <class J, class T>
bool Read(const J& j, T& value, Mode mode, Failure& failure) {
    if constexpr (HasJsonFields<T>) {
        if (!j.is_object()) {
            failure.message = Expected("an object", j);
            return false;
        }
        return std::apply([&](const auto&... field) { return (ReadField(j, value, field, mode, failure) && ...); },
                          T::JsonFields());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            failure.message = Expected("a boolean", j);
            return false;
        }
        value = j.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadIntegral(j, value, failure);
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadIntegral(j, raw, failure)) return false;
        value = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            failure.message = Expected("a number", j);
            return false;
        }
        if constexpr (std::is_same_v<T, float>) {
            // A double beyond float's range would not convert to a float at all: report it as bad data.
            const double d = j.template get<double>();
            if (std::isfinite(d) && std::fabs(d) >= kFloatOverflow) {
                failure.message = "number " + j.dump() + " out of range";
                return false;
            }
            value = static_cast<float>(d);
        } else {
            value = j.template get<T>();
        }
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            failure.message = Expected("a string", j);
            return false;
        }
        value = j.template get_ref<const std::string&>();
        return true;
    } else if constexpr (IsBasicJson<T>::value) {
        value = T(j);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            if (mode == Mode::Decode) value.reset();
            return true;
        }
        if (!value) value.emplace();
        return Read(j, *value, mode, failure);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            failure.message = Expected("an array", j);
            return false;
        }
        T out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename T::value_type element{};
            if (!ReadElement(j[i], element, failure)) {
                PrefixIndex(failure, i);
                return false;
            }
            out.push_back(std::move(element));
        }
        value = std::move(out);
        return true;
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array() || j.size() != std::tuple_size_v<T>) {
            failure.message = Expected("an array of " + std::to_string(std::tuple_size_v<T>) + " entries", j);
            return false;
        }
        T out{};
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!ReadElement(j[i], out[i], failure)) {
                PrefixIndex(failure, i);
                return false;
            }
        }
        value = std::move(out);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) {
            failure.message = Expected("an object", j);
            return false;
        }
        T out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type element{};
            if (!ReadElement(it.value(), element, failure)) {
                PrefixKey(failure, it.key());
                return false;
            }
            out.insert_or_assign(it.key(), std::move(element));
        }
        value = std::move(out);
        return true;
    } else {
        static_assert(kUnsupported<T>, "type has no JSON mapping");
        return false;
    }
}

template <class J, class T>
J Write(const T& value) {
    if constexpr (HasJsonFields<T>) {
        J out = J::object();
        std::apply([&](const auto&... field) { ((out[field.name] = Write<J>(value.*field.member)), ...); },
                   T::JsonFields());
        return out;
    } else if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return J(ShortestDouble(value));
    } else if constexpr (std::is_enum_v<T>) {
        return J(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (IsBasicJson<T>::value) {
        return J(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write<J>(*value) : J(nullptr);
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
        J out = J::array();
        for (const auto& element : value) out.push_back(Write<J>(element));
        return out;
    } else if constexpr (IsStringMap<T>::value) {
        J out = J::object();
        for (const auto& [key, element] : value) out[key] = Write<J>(element);
        return out;
    } else {
        static_assert(kUnsupported<T>, "type has no JSON mapping");
        return J();
    }
}

template <class J, class T>
JsonResult Apply(const J& j, T& target, Mode mode, T working) {
    Failure failure;
    if (!Read(j, working, mode, failure)) return JsonResult{false, std::move(failure.path), std::move(failure.message)};
    target = std::move(working);
    return {};
}

}  // namespace json_detail

template <class J>
concept JsonValue = json_detail::IsBasicJson<J>::value;

// Reads the present, non-null keys of `json` (a Json or OrderedJson) into `target`; on any error
// `target` is unchanged.
template <HasJsonFields T, JsonValue J>
JsonResult overwrite(const J& json, T& target) {
    return json_detail::Apply(json, target, json_detail::Mode::Overwrite, T(target));
}

// A default T overwritten from `json`; `out` changes only on success. Works for any mapped type
// (a record, a vector of records, a map of strings, ...).
template <class T, JsonValue J>
JsonResult decode(const J& json, T& out) {
    return json_detail::Apply(json, out, json_detail::Mode::Decode, T{});
}
template <class T>
std::optional<T> decode(const Json& json) {
    T out{};
    if (!decode(json, out)) return std::nullopt;
    return out;
}

namespace json_detail {
// ParseJson as a JsonResult: a parse error has an empty key.
JsonResult ParseText(std::string_view text, Json& out);
}  // namespace json_detail

// Parse then overwrite/decode.
template <HasJsonFields T>
JsonResult overwrite_text(std::string_view text, T& target) {
    Json json;
    auto parsed = json_detail::ParseText(text, json);
    return parsed ? overwrite(json, target) : parsed;
}
template <class T>
JsonResult decode_text(std::string_view text, T& out) {
    Json json;
    auto parsed = json_detail::ParseText(text, json);
    return parsed ? decode(json, out) : parsed;
}

// Writes every field of the table (a nullopt member as null).
template <class T>
Json to_json(const T& value) {
    return json_detail::Write<Json>(value);
}
// The same, keeping the table's key order.
template <class T>
OrderedJson to_ordered_json(const T& value) {
    return json_detail::Write<OrderedJson>(value);
}

}  // namespace engine
