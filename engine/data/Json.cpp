/*
 * Parses and prints JSON text and holds the non-template helpers behind the field-table reader in
 * the header. Each operation is written once as a template and exposed through overloads for Json
 * and OrderedJson. Text passes a nesting check before it reaches the parser. Failures travel as a
 * message plus a key path, which the reader builds from the innermost key outwards as its
 * recursion unwinds.
 */
#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>

namespace engine {
namespace {

// True when the text nests arrays and objects no deeper than the bound. Brackets inside strings do not
// count; anything malformed is left to the parser to report.
bool WithinDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            if (ch == '\\')
                ++i;
            else if (ch == '"')
                inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            // The bound itself is still accepted; only one level more is refused.
            if (++depth > kMaxJsonDepth) return false;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return true;
}

template <class J>
bool Parse(std::string_view text, J& out, std::string* error) {
    if (!WithinDepth(text)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    try {
        // Assigned only after the parse has returned, so a syntax error leaves `out` as it was.
        out = J::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

template <class J>
std::string Dump(const J& json, int indent) {
    // Invalid UTF-8 in a string is written as the replacement character instead of throwing, and
    // valid non-ASCII text is kept unescaped.
    return json.dump(indent, ' ', false, J::error_handler_t::replace);
}

template <class J>
std::string Kind(const J& j) {
    if (j.is_number_float()) return "a float";
    if (j.is_number_integer()) return "an integer";
    if (j.is_boolean()) return "a boolean";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array of " + std::to_string(j.size()) + " entries";
    if (j.is_object()) return "an object";
    if (j.is_null()) return "null";
    return j.type_name();
}

// Reads an integer within [lo, hi], leaving it in asUnsigned or asSigned as isUnsigned tells. Two
// slots are needed because neither 64-bit type covers both negative values and those from 2^63 up.
// The caller passes the limits of its target type, so lo is never above 0.
template <class J>
bool Integer(std::int64_t lo, std::uint64_t hi, const J& j, std::int64_t& asSigned, std::uint64_t& asUnsigned,
             bool& isUnsigned, json_detail::Failure& failure) {
    if (j.is_number_float()) {
        // A whole number written with a fraction or an exponent (30.0, 3e9) is still that integer.
        constexpr double kTwo63 = 9223372036854775808.0;
        const double d = j.template get<double>();
        // Infinities, NaN and fractions such as 30.5 are type errors, while 30.0 passes.
        if (!std::isfinite(d) || std::trunc(d) != d) {
            failure.message = json_detail::Expected("an integer", j);
            return false;
        }
        // Both bounds are exact as doubles: -2^63 is allowed, 2^64 is not. The check must come
        // before the casts below, which are undefined for values outside the target type.
        if (d < -kTwo63 || d >= 2 * kTwo63) {
            failure.message = "number " + j.dump() + " out of range";
            return false;
        }
        isUnsigned = d >= kTwo63;
        if (isUnsigned)
            asUnsigned = static_cast<std::uint64_t>(d);
        else
            asSigned = static_cast<std::int64_t>(d);
    } else if (!j.is_number_integer()) {
        failure.message = json_detail::Expected("an integer", j);
        return false;
    } else {
        // The parser stores non-negative integers as unsigned, so 200 takes the first branch and
        // -5 the second.
        isUnsigned = j.is_number_unsigned();
        if (isUnsigned)
            asUnsigned = j.template get<std::uint64_t>();
        else
            asSigned = j.template get<std::int64_t>();
    }
    // An unsigned value needs no test against lo, which is at most 0. A negative one skips the
    // test against hi, where the cast would turn it into a huge number. For limits 0 and 255, 300
    // fails on hi, -1 fails on lo, and 30.0 passes as signed 30.
    if (isUnsigned ? asUnsigned <= hi : asSigned >= lo && (asSigned < 0 || static_cast<std::uint64_t>(asSigned) <= hi))
        return true;
    failure.message =
        "integer " + (isUnsigned ? std::to_string(asUnsigned) : std::to_string(asSigned)) + " out of range";
    return false;
}

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error) { return Parse(text, out, error); }
bool ParseJson(std::string_view text, OrderedJson& out, std::string* error) { return Parse(text, out, error); }
std::string DumpJson(const Json& json, int indent) { return Dump(json, indent); }
std::string DumpJson(const OrderedJson& json, int indent) { return Dump(json, indent); }

namespace json_detail {

JsonResult ParseText(std::string_view text, Json& out) {
    std::string error;
    if (ParseJson(text, out, &error)) return {};
    return JsonResult{false, "", std::move(error)};
}

std::string Expected(std::string_view what, const Json& got) {
    return "expected " + std::string(what) + ", got " + Kind(got);
}
std::string Expected(std::string_view what, const OrderedJson& got) {
    return "expected " + std::string(what) + ", got " + Kind(got);
}

void PrefixKey(Failure& failure, std::string_view key) {
    std::string path(key);
    // No dot goes before an index. A bad id in the third entry of items grows from "id" to
    // "[2].id" and then to "items[2].id".
    if (!failure.path.empty() && failure.path.front() != '[') path += '.';
    failure.path = path + failure.path;
}

void PrefixIndex(Failure& failure, std::size_t index) {
    std::string path = "[" + std::to_string(index) + "]";
    if (!failure.path.empty() && failure.path.front() != '[') path += '.';
    failure.path = path + failure.path;
}

// Goes through text because widening 0.1f directly gives 0.10000000149011612. to_chars writes the
// shortest form, "0.1", and reading that back gives the double that prints as 0.1.
double ShortestDouble(float value) {
    // Infinities and NaN have no decimal digits to shorten and pass through unchanged.
    if (!std::isfinite(value)) return value;
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double out = value;
    std::from_chars(text, written.ptr, out);
    return out;
}

bool ReadInteger(std::int64_t lo, std::uint64_t hi, const Json& j, std::int64_t& asSigned, std::uint64_t& asUnsigned,
                 bool& isUnsigned, Failure& failure) {
    return Integer(lo, hi, j, asSigned, asUnsigned, isUnsigned, failure);
}
bool ReadInteger(std::int64_t lo, std::uint64_t hi, const OrderedJson& j, std::int64_t& asSigned,
                 std::uint64_t& asUnsigned, bool& isUnsigned, Failure& failure) {
    return Integer(lo, hi, j, asSigned, asUnsigned, isUnsigned, failure);
}

}  // namespace json_detail
}  // namespace engine
