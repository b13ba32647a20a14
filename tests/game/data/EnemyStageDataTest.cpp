/*
 * Covers enemy and stage definitions: how hit points grow with the stage, how an enemy picks a
 * weapon, how a stage counts its enemies, and how both are read from and written to JSON. The
 * tests fill definitions by hand and call them directly. Where chance is involved, they give the
 * static random generator a script of values that later draws use up in order, so an expected pick
 * follows from a known draw.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/math/Random.h"
#include "game/data/EnemyData.h"
#include "game/data/GameData.h"
#include "game/data/StageData.h"

namespace drennvale {
namespace {

class EnemyStageDataTest : public ::testing::Test {
protected:
    // The generator is shared between tests, and a test may end with scripted values left over, so
    // it is reset both before and after.
    void SetUp() override { engine::Random::Reset(); }
    void TearDown() override { engine::Random::Reset(); }
};

EnemyData::WeaponData Weapon(BulletType type, float weight) {
    EnemyData::WeaponData weapon;
    weapon.bulletType = type;
    weapon.weight = weight;
    return weapon;
}

// The stage divided by the stages per level, rounded down, indexes hpPerLevel: stage 25 gives
// level 2, factor 1.5 and 150 hit points. The factors are steps of 0.25, which floats hold
// exactly, so the expected numbers need no rounding.
TEST_F(EnemyStageDataTest, HitPointsByStageLevel) {
    EnemyData growing;
    growing.hp = 100;
    for (int i = 0; i < 13; ++i) growing.hpPerLevel[i] = 1.0f + 0.25f * static_cast<float>(i);
    EnemyData plain;
    plain.hp = 100;
    GameData tuning;  // 10 stages per level
    struct Case {
        const EnemyData* enemy;
        int stage;
        int hp;
    };
    const Case cases[] = {
        {&plain, 0, 100},     {&plain, 25, 100},  {&plain, 200, 100},  // the default factors are all 1
        {&growing, 0, 100},   {&growing, 9, 100}, {&growing, 10, 125}, {&growing, 25, 150},  // level 2
        {&growing, 129, 400},                                                                // level 12, the last entry
        {&growing, 200, 400},  // level 20 uses the last entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(c.enemy->GetHP(c.stage, tuning), c.hp);
    }
}

// Two ties are needed to tell the rule apart: rounding half up would give 3 for the first, and
// cutting the fraction would give 3 for the second. The second is a tie only in float arithmetic;
// in double, 5 * 0.7f is about 3.49999994 and would round to 3.
TEST_F(EnemyStageDataTest, HitPointsRoundHalfToEven) {
    EnemyData enemy;
    enemy.hp = 5;
    enemy.hpPerLevel = {0.5f, 0.7f};  // 2.5 -> 2, 3.5 -> 4
    EXPECT_EQ(enemy.GetHP(0, 10), 2);
    EXPECT_EQ(enemy.GetHP(10, 10), 4);
}

// Each bad input has its own way out: a negative stage uses the first factor silently, zero stages
// per level uses it with an error, and an empty factor table leaves hp unscaled with an error. The
// capture collects over the whole test, so the count of 1 belongs to the second call.
TEST_F(EnemyStageDataTest, HitPointsGuardTheirInputs) {
    EnemyData enemy;
    enemy.name = "Soldier";
    enemy.hp = 100;
    enemy.hpPerLevel = {2, 3};
    engine::LogCapture capture;
    EXPECT_EQ(enemy.GetHP(-15, 10), 200);  // a negative stage counts as level 0
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(enemy.GetHP(50, 0), 200);  // no division by zero
    EXPECT_EQ(capture.Errors().size(), 1u);
    enemy.hpPerLevel.clear();
    EXPECT_EQ(enemy.GetHP(50, 10), 100);
    EXPECT_TRUE(capture.ContainsError("\"Soldier\" has no hpPerLevel"));
}

// The product of 1e36 still fits a float but not an int, and converting it unlimited would be
// undefined. The result stops at the largest float below 2^31, with either sign.
TEST_F(EnemyStageDataTest, HitPointsBeyondTheIntegerRangeSaturate) {
    EnemyData enemy;
    enemy.hp = 1000000;
    enemy.hpPerLevel = {1e30f, -1e30f};
    EXPECT_EQ(enemy.GetHP(0, 10), 2147483520);
    EXPECT_EQ(enemy.GetHP(10, 10), -2147483520);
}

// A bullet type the enemy lacks gives its first weapon. With no weapons at all, the call logs an
// error and returns a default entry by reference, which therefore has to outlive the call.
TEST_F(EnemyStageDataTest, WeaponDataFallsBackToTheFirstEntry) {
    EnemyData enemy;
    enemy.weapons = {Weapon(BulletType::Bullet, 10), Weapon(BulletType::Grenade, 10)};
    enemy.weapons[1].damage = 25;
    EXPECT_EQ(enemy.GetWeaponData(BulletType::Grenade).damage, 25);
    EXPECT_EQ(enemy.GetWeaponData(BulletType::Missile).bulletType, BulletType::Bullet);

    EnemyData unarmed;
    engine::LogCapture capture;
    const EnemyData::WeaponData& fallback = unarmed.GetWeaponData(BulletType::Melee);
    EXPECT_EQ(fallback.bulletType, BulletType::None);
    EXPECT_EQ(fallback.damage, 0);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

// The weights 10 and 30 add up to 40, so the first weapon owns the draws up to 10 / 40 = 0.25. A
// draw of 1.0 is possible and must still give the last index, not one past it.
TEST_F(EnemyStageDataTest, RandomWeaponIsPickedByWeight) {
    EnemyData enemy;
    enemy.weapons = {Weapon(BulletType::Bullet, 10), Weapon(BulletType::Missile, 30)};
    engine::Random::ScriptValues({0.0f, 0.2f, 0.25f, 0.26f, 0.9f, 1.0f});
    EXPECT_EQ(enemy.GetRandomWeapon(), 0);
    EXPECT_EQ(enemy.GetRandomWeapon(), 0);
    EXPECT_EQ(enemy.GetRandomWeapon(), 0);  // exactly on the boundary stays with the first
    EXPECT_EQ(enemy.GetRandomWeapon(), 1);
    EXPECT_EQ(enemy.GetRandomWeapon(), 1);
    EXPECT_EQ(enemy.GetRandomWeapon(), 1);

    // About one time in four and three times in four.
    engine::Random::InitState(7);
    // The fixed seed makes the count repeatable. For 4000 picks at a chance of 0.25 the standard
    // deviation is about 0.007, so 0.03 leaves more than four of them.
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += enemy.GetRandomWeapon() == 0 ? 1 : 0;
    EXPECT_NEAR(first / 4000.0, 0.25, 0.03);
}

// An empty list and a weight total of 0 both return index 0 with an error. Callers cannot take
// that 0 as proof that a weapon exists.
TEST_F(EnemyStageDataTest, RandomWeaponWithNothingToPickIsZero) {
    EnemyData unarmed;
    EnemyData weightless;
    weightless.weapons = {Weapon(BulletType::Bullet, 0), Weapon(BulletType::Missile, 0)};
    engine::LogCapture capture;
    engine::Random::ScriptValues({0.9f});
    EXPECT_EQ(unarmed.GetRandomWeapon(), 0);
    EXPECT_EQ(weightless.GetRandomWeapon(), 0);
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(engine::Random::scriptedPending(), 1);  // nothing was drawn
}

// The draw has to be strictly below the chance, so chance 0 fails even on a draw of 0. The price
// is at the other end: a draw of exactly 1 fails even at chance 1.
TEST_F(EnemyStageDataTest, UseParachuteComparesOneDraw) {
    StageEnemyData entry;
    struct Case {
        float chance;
        float draw;
        bool parachute;
    };
    const Case cases[] = {
        {0, 0, false}, {0, 0.5f, false}, {0.5f, 0.49f, true}, {0.5f, 0.5f, false}, {1, 0.999f, true}, {1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        entry.useParachute = c.chance;
        engine::Random::ScriptValues({c.draw});
        EXPECT_EQ(entry.UseParachute(), c.parachute);
    }
}

TEST_F(EnemyStageDataTest, AttackPositionIsOffsetFromThePoint) {
    EnemyWayPoint point;
    point.position = {1, 0, 5};
    point.attackRelativePosition = {2, 0, -1};
    EXPECT_EQ(point.AttackPosition(), (engine::Vector3{3, 0, 4}));
}

StageEnemyData Entry(EnemyType type, int count, bool cinematic = false) {
    StageEnemyData entry;
    entry.eType = type;
    entry.spawnCount = count;
    entry.isCinematic = cinematic;
    return entry;
}

// Counts add up spawnCount per kind, under the lower-case name or, for an undefined kind, its
// number. The two turret entries merge to 2 + 1 = 3; the cinematic soldiers are left out of the 3,
// and the helicopter, which is only cinematic, gets no key at all.
TEST_F(EnemyStageDataTest, TotalEnemiesCountsTheEntriesThatAreNotCinematic) {
    StageData stage;
    stage.enemiesData = {Entry(EnemyType::Soldier, 3),        Entry(EnemyType::Soldier, 2, true),
                         Entry(EnemyType::Sniper, 1),         Entry(EnemyType::Helicopter, 1, true),
                         Entry(EnemyType::TurretGatling, 2),  Entry(EnemyType::TurretGatling, 1),
                         Entry(static_cast<EnemyType>(57), 4)};
    const std::map<std::string, int> expected = {{"soldier", 3}, {"sniper", 1}, {"turretgatling", 3}, {"57", 4}};
    EXPECT_EQ(stage.TotalEnemies(), expected);
}

// A number without a name must survive reading and writing unchanged, so that loading and saving a
// definition does not alter its kind.
TEST_F(EnemyStageDataTest, UndefinedEnemyKindsKeepTheirNumber) {
    EXPECT_EQ(ToString(EnemyType::ArmoredCar), "ArmoredCar");
    EXPECT_EQ(ToString(static_cast<EnemyType>(42)), "42");
    EnemyData enemy;
    ASSERT_TRUE(enemy.FromJson(R"({"type": 42})"));
    EXPECT_EQ(static_cast<int>(enemy.type), 42);
    EXPECT_EQ(engine::Json::parse(enemy.ToJson())["type"], 42);
}

// The layout sets values at each depth, down to way points inside an enemy entry, so a nested
// field lost on the way shows up. Enums are written as numbers: Roll is 4.
TEST_F(EnemyStageDataTest, StageLayoutRoundTripsThroughJson) {
    StageData stage;
    stage.playerData.pos = {1, 0, -2};
    stage.playerData.rot = {0, 90, 0};
    StageEnemyData entry = Entry(EnemyType::Rocketeer, 2);
    entry.useParachute = 0.25f;
    entry.enemyDataOverride = "RocketeerElite";
    entry.firstSpawnDelay = 1.5f;
    EnemyWayPoint point;
    point.position = {3, 0, 12};
    point.reachMode = EnemyWayPoint::MovementType::Roll;
    point.shootMode = EnemyWayPoint::PoseType::Crouching;
    point.repeatCount = 2;
    point.waitTime = {1, 2.5f};
    entry.wayPoints = {point, point};
    stage.enemiesData = {entry};
    ColliderData box;
    box.size = {3, 1.2f, 0.6f};
    box.cover = true;
    stage.colliderData = {box};
    GenericObjectData barrel;
    barrel.position = {-3, 0, 12};
    stage.barrelData = {barrel};
    stage.targetData = {barrel, barrel};

    const std::string text = stage.ToJson();
    const engine::Json json = engine::Json::parse(text);
    EXPECT_EQ(json["enemiesData"][0]["wayPoints"][0]["position"], (engine::Json{{"x", 3}, {"y", 0}, {"z", 12}}));
    EXPECT_EQ(json["enemiesData"][0]["wayPoints"][0]["reachMode"], 4);
    EXPECT_EQ(json["playerData"]["rot"]["y"], 90);

    StageData copy;
    ASSERT_TRUE(copy.FromJson(text));
    // Comparing the two texts covers the written fields at once. A field that is not written at
    // all would go unnoticed here, which is why some are also checked one by one below.
    EXPECT_EQ(copy.ToJson(), text);
    EXPECT_EQ(copy.enemiesData[0].wayPoints[1].waitTime, (engine::Vector2{1, 2.5f}));
    EXPECT_EQ(copy.enemiesData[0].enemyDataOverride, "RocketeerElite");
    EXPECT_TRUE(copy.colliderData[0].cover);
    EXPECT_EQ(copy.targetData.size(), 2u);
}

// Keys that are absent keep their present value, whether set by hand like the weapons or by
// default like the 13 factors of 1, and an unknown key is ignored.
TEST_F(EnemyStageDataTest, FromJsonOverwritesOnlyTheNamedFields) {
    EnemyData enemy;
    enemy.hp = 100;
    enemy.weapons = {Weapon(BulletType::Bullet, 10)};
    ASSERT_TRUE(enemy.FromJson(R"({"hp": 150, "activeShootDelay": {"x": 2, "y": 4}, "unknown": 1})"));
    EXPECT_EQ(enemy.hp, 150);
    EXPECT_EQ(enemy.activeShootDelay, (engine::Vector2{2, 4}));
    EXPECT_EQ(enemy.weapons.size(), 1u);
    EXPECT_EQ(enemy.hpPerLevel, std::vector<float>(13, 1.0f));

    engine::LogCapture capture;
    // The valid hp of 5 stands before the wrong type, yet hp stays 150: a failed read must not
    // leave half of its fields applied.
    EXPECT_FALSE(enemy.FromJson(R"({"hp": 5, "type": "Soldier"})"));
    EXPECT_FALSE(enemy.FromJson("{"));
    EXPECT_EQ(enemy.hp, 150);
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.ContainsError("type"));
}

}  // namespace
}  // namespace drennvale
