/*
 * Groups the numbers that tune a run, each with a default except the experience thresholds, and
 * lists them all for the JSON reader. A partial text such as {"stagesPerLevel": 5} changes that
 * one number and leaves the rest as they were. Nothing here checks ranges, so code that uses a
 * value must cope with what the data supplies.
 */
#pragma once
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"

namespace drennvale {

// The tuning numbers of a run.
class GameData {
public:
    // Empty until data fills it, so a reader must allow for having no thresholds.
    std::vector<float> XPLevels;  // experience thresholds of the levels within a run
    // EnemyData::GetHP divides the stage by this: at 10, stage 25 is level 2; at 5 it is level 5.
    // Zero or less is logged there and puts every stage at level 0.
    int stagesPerLevel = 10;      // stages per enemy level
    float dropWeaponChance = 0.005f;
    float dropBlueprintChance = 0.03f;
    float dropHeartChance = 0.2f;
    // The default equals the ordinary chance above, so out of the box the boss values differ only
    // in the heart count, 4 against 2.
    float dropHeartChanceBoss = 0.2f;
    float xpDrop = 100;
    // At 0.2, 100 experience points are worth 20 soft currency.
    float xpToSCRatio = 0.2f;  // soft currency per experience point of a run
    int heartHealAmount = 50;
    int heartDropCount = 2;
    int heartDropCountBoss = 4;
    float criticalChance = 0.05f;
    float weakPointCriticalChance = 0.2f;
    float criticalDamage = 1.5f;
    float headshotDamage = 2;
    float shieldTime = 5;
    float missileSpeed = 2.4f;
    float playerMissileSpeed = 24;
    float playerBulletSpeed = 40;
    float grenadeSpeed = 3;
    float bulletSpeed = 10;
    float fastBulletSpeed = 20;
    float explosionRadius = 3;
    float mediumBulletSpeed = 20;
    float cannonShellSpeed = 10;
    float barrelRadius = 3;
    float barrelDamage = 100;
    float reviveForAdsChance = 0.5f;

    // Overwrites the fields the JSON text names. Malformed text or a wrong type is logged and changes nothing.
    bool FromJson(std::string_view json);

    // As a template, the table is compiled only where a reader or writer uses it.
    template <class = void>
    static auto JsonFields() {
        // Every data member has a row. A new member without one would keep its default whatever
        // the JSON says, and a renamed key would no longer match existing data.
        return std::tuple{
            engine::Field("XPLevels", &GameData::XPLevels),
            engine::Field("stagesPerLevel", &GameData::stagesPerLevel),
            engine::Field("dropWeaponChance", &GameData::dropWeaponChance),
            engine::Field("dropBlueprintChance", &GameData::dropBlueprintChance),
            engine::Field("dropHeartChance", &GameData::dropHeartChance),
            engine::Field("dropHeartChanceBoss", &GameData::dropHeartChanceBoss),
            engine::Field("xpDrop", &GameData::xpDrop),
            engine::Field("xpToSCRatio", &GameData::xpToSCRatio),
            engine::Field("heartHealAmount", &GameData::heartHealAmount),
            engine::Field("heartDropCount", &GameData::heartDropCount),
            engine::Field("heartDropCountBoss", &GameData::heartDropCountBoss),
            engine::Field("criticalChance", &GameData::criticalChance),
            engine::Field("weakPointCriticalChance", &GameData::weakPointCriticalChance),
            engine::Field("criticalDamage", &GameData::criticalDamage),
            engine::Field("headshotDamage", &GameData::headshotDamage),
            engine::Field("shieldTime", &GameData::shieldTime),
            engine::Field("missileSpeed", &GameData::missileSpeed),
            engine::Field("playerMissileSpeed", &GameData::playerMissileSpeed),
            engine::Field("playerBulletSpeed", &GameData::playerBulletSpeed),
            engine::Field("grenadeSpeed", &GameData::grenadeSpeed),
            engine::Field("bulletSpeed", &GameData::bulletSpeed),
            engine::Field("fastBulletSpeed", &GameData::fastBulletSpeed),
            engine::Field("explosionRadius", &GameData::explosionRadius),
            engine::Field("mediumBulletSpeed", &GameData::mediumBulletSpeed),
            engine::Field("cannonShellSpeed", &GameData::cannonShellSpeed),
            engine::Field("barrelRadius", &GameData::barrelRadius),
            engine::Field("barrelDamage", &GameData::barrelDamage),
            engine::Field("reviveForAdsChance", &GameData::reviveForAdsChance),
        };
    }
};

}  // namespace drennvale
