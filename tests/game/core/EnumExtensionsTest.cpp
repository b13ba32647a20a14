/*
 * Checks that GetFlags splits an enum value into its declared members, sorted by value. Each test
 * enum lists its members through an EnumMembers overload, deliberately unsorted, so the order of
 * the result cannot come from the declaration.
 */
#include "game/core/utilities/EnumExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace drennvale {
namespace {

// Declared out of order on purpose: the flags come back ascending by value.
enum class TestFlags : int { Eight = 8, One = 1, Four = 4, Two = 2, High = 1 << 30 };
constexpr auto EnumMembers(TestFlags) {
    return std::array{TestFlags::Eight, TestFlags::One, TestFlags::Four, TestFlags::Two, TestFlags::High};
}

enum class WithZero : std::uint8_t { None = 0, A = 1, B = 2, Both = 3, Top = 0x80 };
constexpr auto EnumMembers(WithZero) {
    return std::array{WithZero::Top, WithZero::Both, WithZero::B, WithZero::A, WithZero::None};
}

// A scoped enum has no built-in | operator, so the tests supply one.
TestFlags operator|(TestFlags a, TestFlags b) {
    return static_cast<TestFlags>(static_cast<int>(a) | static_cast<int>(b));
}

TEST(EnumExtensions, GetFlagsListsTheSetMembersAscending) {
    using F = TestFlags;
    EXPECT_EQ(EnumExtensions::GetFlags(F::Eight | F::One | F::High), (std::vector<F>{F::One, F::Eight, F::High}));
    EXPECT_EQ(EnumExtensions::GetFlags(F::Two), std::vector<F>{F::Two});
    // This enum declares no zero member, so nothing matches.
    EXPECT_TRUE(EnumExtensions::GetFlags(static_cast<F>(0)).empty());
    // Undeclared bits are ignored.
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<F>(16 | 4)), std::vector<F>{F::Four});
}

TEST(EnumExtensions, ZeroMemberIsAlwaysIncludedAndCompositesNeedAllTheirBits) {
    using W = WithZero;
    EXPECT_EQ(EnumExtensions::GetFlags(W::None), std::vector<W>{W::None});
    // Both is left out: it needs 1 and 2, and only 1 is set.
    EXPECT_EQ(EnumExtensions::GetFlags(W::A), (std::vector<W>{W::None, W::A}));
    // 0x83 is 0x80 + 2 + 1, which covers every member.
    EXPECT_EQ(EnumExtensions::GetFlags(static_cast<W>(0x83)), (std::vector<W>{W::None, W::A, W::B, W::Both, W::Top}));
}

}  // namespace
}  // namespace drennvale
