/*
 * Compares two ids in up to three stages: folded letters, then length, then case. A later stage
 * runs only when the earlier ones tie, so 0 means the ids are identical byte for byte.
 */
#include "game/ui/ItemIdOrder.h"

#include <algorithm>
#include <cstddef>

namespace drennvale {

namespace {

constexpr bool IsUpper(unsigned char c) { return c >= 'A' && c <= 'Z'; }
constexpr unsigned char Fold(unsigned char c) { return IsUpper(c) ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

}  // namespace

int CompareItemIds(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    // Letters without case.
    for (std::size_t i = 0; i < common; ++i) {
        // Unsigned bytes keep values above 127 after ASCII, even where char is signed.
        const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // The same letters: the first difference of case, small before capital.
    for (std::size_t i = 0; i < common; ++i) {
        const bool upperA = IsUpper(static_cast<unsigned char>(a[i]));
        const bool upperB = IsUpper(static_cast<unsigned char>(b[i]));
        // "aB" comes before "Ab": position 0 decides and later capitals don't count.
        if (upperA != upperB) return upperA ? 1 : -1;
    }
    return 0;
}

}  // namespace drennvale
