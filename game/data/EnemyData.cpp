/*
 * Reads and writes enemy definitions and derives hit points and weapon choices from them. Both
 * selections have a logged fallback for empty tables, so incomplete data still gives a usable
 * result.
 */
#include "game/data/EnemyData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/data/DefinitionJson.h"
#include "game/data/GameData.h"

namespace drennvale {

using engine::Log;

bool EnemyData::FromJson(std::string_view json) { return OverwriteFromText(json, *this, "EnemyData"); }

std::string EnemyData::ToJson() const { return engine::DumpJson(engine::to_json(*this)); }

int EnemyData::GetHP(int currentStage, const GameData& tuning) const {
    return GetHP(currentStage, tuning.stagesPerLevel);
}

int EnemyData::GetHP(int currentStage, int stagesPerLevel) const {
    if (hpPerLevel.empty()) {
        Log::Error("EnemyData> \"", name, "\" has no hpPerLevel; using its base hit points");
        return hp;
    }
    if (stagesPerLevel <= 0) {
        Log::Error("EnemyData> stagesPerLevel is ", stagesPerLevel, "; counting every stage as level 0");
        stagesPerLevel = 0;
    }
    // Integer division sets the level: with 10 stages per level, stage 9 is level 0 and stage 25
    // is level 2.
    int level = stagesPerLevel > 0 ? currentStage / stagesPerLevel : 0;
    // A negative level would become a huge index in the unsigned cast below.
    if (level < 0) level = 0;
    // With 13 factors, level 20 uses index 12. The empty check above keeps size() - 1 from
    // wrapping.
    const std::size_t index = std::min(static_cast<std::size_t>(level), hpPerLevel.size() - 1);
    // Factors from remote data may overflow an int or be NaN: keep the conversion defined.
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    const float scaled = hpPerLevel[index] * static_cast<float>(hp);
    // Only NaN differs from itself; clamp would let it through to the int conversion.
    if (!(scaled == scaled)) return 0;
    return engine::Mathf::RoundToInt(std::clamp(scaled, -kLimit, kLimit));
}

// The result refers into weapons or to a static default, so a caller must not keep it across a
// change to the list.
const EnemyData::WeaponData& EnemyData::GetWeaponData(BulletType bulletType) const {
    static const WeaponData kNoWeapon;
    if (weapons.empty()) {
        Log::Error("EnemyData> \"", name, "\" has no weapons; using a default weapon");
        return kNoWeapon;
    }
    for (const WeaponData& weapon : weapons) {
        if (weapon.bulletType == bulletType) return weapon;
    }
    return weapons.front();
}

int EnemyData::GetRandomWeapon() const {
    float sum = 0;
    for (const WeaponData& weapon : weapons) sum += weapon.weight;
    // Written as a negation so that a NaN total is caught along with zero and negative ones.
    if (!(sum > 0)) {
        Log::Error("EnemyData> \"", name, "\" has no weapon to pick (", weapons.size(), " weapons, total weight ", sum,
                   "); using weapon 0");
        return 0;
    }
    float v = engine::Random::value();
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        // Weights 10 and 30 give shares 0.25 and 0.75: a draw of 0.6 leaves 0.35, then -0.4, and
        // picks index 1.
        v -= weapons[i].weight / sum;
        if (v <= 0) return static_cast<int>(i);
    }
    // Reached when rounding leaves v slightly above zero after the last share.
    return 0;
}

}  // namespace drennvale
