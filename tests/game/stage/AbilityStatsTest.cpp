/*
 * Checks how one set of ability bonuses is merged into another, and how an ability is read from
 * and written to JSON. The merge rules sit in a table of held, added and expected stats, and each
 * row is run through Add and compared as JSON text. Shields are then stacked by repeated Add
 * calls, and Reset is checked for what it clears and what it keeps. The last test feeds an ability
 * partial and broken texts and looks at which members changed.
 */
#include "game/stage/AbilityStats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"
#include "game/stage/AbilityData.h"

namespace drennvale {
namespace {

// Turns the whole object into one text, so a comparison also catches a field that changed when it
// should not have, and a failure prints both sides in full.
std::string ToJson(const AbilityStats& stats) { return engine::DumpJson(engine::to_json(stats)); }

// Takes a plain function pointer, so the lambdas passed in must not capture. Fields that the
// lambda leaves alone keep their defaults.
AbilityStats Stats(void (*fill)(AbilityStats&)) {
    AbilityStats s;
    fill(s);
    return s;
}

struct MergeCase {
    const char* what;
    AbilityStats held;
    AbilityStats added;
    AbilityStats expected;
};

TEST(AbilityStatsTest, AddMergesByTheFieldsRules) {
    const MergeCase cases[] = {
        {"sums without bound",
         Stats([](AbilityStats& s) { s.attackDamage = 0.1f, s.hpMax = 0.2f, s.critChance = 0.05f; }),
         Stats([](AbilityStats& s) { s.attackDamage = 0.2f, s.hpMax = 0.1f, s.criticalDamage = 0.5f; }),
         Stats([](AbilityStats& s) {
             // Written as sums in the order held plus added, because the texts are compared
             // exactly and a literal 0.3f need not have the same bits as 0.1f + 0.2f.
             s.attackDamage = 0.1f + 0.2f, s.hpMax = 0.2f + 0.1f, s.critChance = 0.05f, s.criticalDamage = 0.5f;
         })},
        {"clamped sums", Stats([](AbilityStats& s) {
             // Each of the four passes its bound when merged: 2 + 1 stops at 2, 0.2 + 0.1 at 0.25,
             // 0.4 + 0.25 at 0.5, and 0.9 + 0.2 at 1.
             s.invincibleTime = 2, s.freezeTime = 0.2f, s.attackDamageLowHP = 0.4f, s.xp = 0.9f;
         }),
         Stats([](AbilityStats& s) {
             s.invincibleTime = 1, s.freezeTime = 0.1f, s.attackDamageLowHP = 0.25f, s.xp = 0.2f;
         }),
         Stats([](AbilityStats& s) {
             s.invincibleTime = 2, s.freezeTime = 0.25f, s.attackDamageLowHP = 0.5f, s.xp = 1;
         })},
        {"the heal is replaced", Stats([](AbilityStats& s) { s.hpRestoreHeal = 0.3f; }),
         Stats([](AbilityStats& s) { s.hpRestoreHeal = 0.2f; }),
         Stats([](AbilityStats& s) { s.hpRestoreHeal = 0.2f; })},
        {"speed is never merged", AbilityStats{}, Stats([](AbilityStats& s) { s.speed = 3; }), AbilityStats{}},
        {"a first shot kind comes alone", AbilityStats{},
         Stats([](AbilityStats& s) { s.piercing = true, s.attackDamage = -0.2f; }),
         Stats([](AbilityStats& s) { s.piercing = true; })},
        {"a second shot kind changes nothing", Stats([](AbilityStats& s) { s.ricochet = true; }),
         Stats([](AbilityStats& s) { s.ricochet = true, s.attackDamage = 1; }),
         Stats([](AbilityStats& s) { s.ricochet = true; })},
        {"a held multi-shot blocks another", Stats([](AbilityStats& s) { s.multiShot = true; }),
         Stats([](AbilityStats& s) { s.multiShot = true, s.hpMax = 1; }),
         Stats([](AbilityStats& s) { s.multiShot = true; })},
        {"shot flags are or-ed with the numbers", Stats([](AbilityStats& s) { s.frontShot = true; }),
         Stats([](AbilityStats& s) { s.diagonalShot = true, s.attackSpeed = 0.1f; }),
         Stats([](AbilityStats& s) { s.frontShot = true, s.diagonalShot = true, s.attackSpeed = 0.1f; })},
        {"the weapon is never merged", AbilityStats{}, Stats([](AbilityStats& s) { s.weaponType = WeaponType::Rpg; }),
         AbilityStats{}},
    };
    // Merges into a copy, as the table is const. In the shot rows a piercing shot added to empty
    // stats brings its flag but not its -0.2 damage, while a front shot and a diagonal shot
    // combine and keep the 0.1 attack speed.
    for (const MergeCase& c : cases) {
        AbilityStats merged = c.held;
        merged.Add(c.added);
        EXPECT_EQ(ToJson(merged), ToJson(c.expected)) << c.what;
    }
}

TEST(AbilityStatsTest, ThreeShieldsGiveTwoSecondsAndResetKeepsTheWeapon) {
    AbilityStats s;
    AbilityStats shield;
    shield.invincibleTime = 1;
    // The time goes 1, 2, then stays at 2, so the third shield adds nothing.
    for (int i = 0; i < 3; ++i) s.Add(shield);
    EXPECT_FLOAT_EQ(s.invincibleTime, 2);
    s.weaponType = WeaponType::Ak47;
    s.piercing = true;
    s.attackDamage = 3;
    s.Reset();
    EXPECT_EQ(s.weaponType, WeaponType::Ak47);
    EXPECT_FALSE(s.piercing);
    EXPECT_EQ(s.attackDamage, 0);
}

TEST(AbilityDataTest, TheJsonFormLeavesTheIconOutBothWays) {
    AbilityData data;
    data.name = "Heal";
    data.icon = "icon_ability_heal";
    data.abilityName = "Med Kit";
    data.stats.hpRestoreHeal = 0.3f;
    const std::string json = data.ToJson();
    // A bare search for the word works because no other key or value set above contains it; a name
    // or text with "icon" in it would break this check.
    EXPECT_EQ(json.find("icon"), std::string::npos) << json;
    EXPECT_NE(json.find("\"abilityName\":\"Med Kit\""), std::string::npos) << json;

    // Reads into an object that already holds values: weight and xp are taken, the icon in the
    // text is passed over, and the heal of 0.3 survives even inside the nested stats.
    ASSERT_TRUE(data.FromJson(R"({"weight": 30, "icon": "elsewhere", "stats": {"xp": 0.5}})"));
    EXPECT_EQ(data.icon, "icon_ability_heal");
    EXPECT_FLOAT_EQ(data.weight, 30);
    EXPECT_FLOAT_EQ(data.stats.xp, 0.5f);
    EXPECT_FLOAT_EQ(data.stats.hpRestoreHeal, 0.3f);  // missing members stay
    EXPECT_EQ(data.abilityName, "Med Kit");

    // One text is valid JSON with a wrong type, the other is no JSON at all. Both are refused, and
    // the weight of 30 from the earlier read stays.
    EXPECT_FALSE(data.FromJson(R"({"weight": "heavy"})"));
    EXPECT_FALSE(data.FromJson("{not json"));
    EXPECT_FLOAT_EQ(data.weight, 30);
}

}  // namespace
}  // namespace drennvale
