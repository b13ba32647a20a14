#include "game/ui/ItemIdOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace drennvale {
namespace {

TEST(ItemIdOrderTest, LettersCompareWithoutCaseFirstThenSmallBeforeCapital) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"weapon_a", "Weapon_b", -1},      // byte order puts "Weapon_b" first
        {"armor_vest", "Armor_vest", -1},  // equal but for case: small first
        {"Armor_Vest", "Armor_vest", 1},   // the first difference of case decides
        {"armor_vest", "armor_vest", 0},
        {"armor", "armor_vest", -1},  // a prefix first
        {"armor_z", "ARMOR_A", 1},
        {"tech_1", "tech_10", -1},
        {"tech_2", "tech_10", 1},  // digits are plain bytes, not numbers
        {"a_b", "ab", -1},         // '_' before letters, as in byte order of small letters
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareItemIds(c.a, c.b), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(CompareItemIds(c.b, c.a), -c.order) << c.b << " / " << c.a;
    }
}

TEST(ItemIdOrderTest, SortsIdsThatByteOrderSortsDifferently) {
    std::vector<std::string> ids = {"Weapon_rpg", "weapon_ak47", "WEAPON_M40", "weapon_m40", "Weapon_m40"};
    std::vector<std::string> bytes = ids;
    std::sort(ids.begin(), ids.end(), ItemIdLess);
    std::sort(bytes.begin(), bytes.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"weapon_ak47", "weapon_m40", "Weapon_m40", "WEAPON_M40", "Weapon_rpg"}));
    EXPECT_NE(ids, bytes);
}

}  // namespace
}  // namespace drennvale
