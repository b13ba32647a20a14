#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace drennvale {

// The name of an enumeration value from its table; a value the table does not list prints as its number.
template <class E, std::size_t N>
std::string EnumName(E value, const std::pair<E, std::string_view> (&names)[N]) {
    for (const auto& [v, name] : names) {
        if (v == value) return std::string(name);
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace drennvale
