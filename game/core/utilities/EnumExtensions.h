#pragma once
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace drennvale {

// A flags enumeration lists its declared members through a constexpr function found by argument-dependent
// lookup, declared next to the enumeration:
//
//   enum class AlertType : int { hasTimeReward = 1, hasChapterReward = 2, ... };
//   constexpr auto EnumMembers(AlertType) { return std::array{AlertType::hasTimeReward, ...}; }
template <class E>
concept ListedEnum = std::is_enum_v<E> && requires(E e) {
    {EnumMembers(e)};
};

class EnumExtensions {
public:
    // The declared members whose bits are all set in `value`, ascending by (unsigned) value. A member of
    // value 0 is always included.
    template <ListedEnum E>
    static std::vector<E> GetFlags(E value) {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        const U bits = static_cast<U>(value);
        std::vector<E> flags;
        for (E member : kSortedMembers<E>) {
            const U m = static_cast<U>(member);
            if ((bits & m) == m) flags.push_back(member);
        }
        return flags;
    }

private:
    // Sorted once, at compile time, in the order the language's own value listing would give.
    template <class E>
    static constexpr auto SortedMembers() {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        auto members = EnumMembers(E{});
        std::ranges::sort(members, {}, [](E e) { return static_cast<U>(e); });
        return members;
    }
    template <class E>
    static constexpr auto kSortedMembers = SortedMembers<E>();
};

}  // namespace drennvale
