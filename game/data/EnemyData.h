#pragma once
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/data/JsonField.h"
#include "game/data/Enums.h"
#include "game/data/JsonMath.h"

namespace drennvale {

class GameData;

// One enemy kind of one chapter: its hit points, their growth with the stage level, and its weapons.
class EnemyData {
public:
    // One weapon of an enemy.
    struct WeaponData {
        BulletType bulletType = BulletType::None;  // projectile kind; the key of GetWeaponData
        int damage = 0;                            // per projectile
        int burstCount = 1;                        // volleys per attack
        float burstDelay = 0.15f;                  // seconds between volleys
        float shotSpread = 0;                      // size of the random aim offset
        float attackTellTime = 1;                  // seconds of warning before the attack
        float afterAttackWaitTime = 0.5f;          // seconds busy after the last volley
        float weight = 10;                         // relative chance in GetRandomWeapon

        template <class = void>
        static auto JsonFields() {
            return std::tuple{
                engine::Field("bulletType", &WeaponData::bulletType),
                engine::Field("damage", &WeaponData::damage),
                engine::Field("burstCount", &WeaponData::burstCount),
                engine::Field("burstDelay", &WeaponData::burstDelay),
                engine::Field("shotSpread", &WeaponData::shotSpread),
                engine::Field("attackTellTime", &WeaponData::attackTellTime),
                engine::Field("afterAttackWaitTime", &WeaponData::afterAttackWaitTime),
                engine::Field("weight", &WeaponData::weight),
            };
        }
    };

    std::string name;  // the asset name; stage entries name override definitions by it

    bool isAndOverride = false;  // only a named override: the lookup by type skips it
    EnemyType type = EnemyType::None;
    std::vector<WeaponData> weapons;  // entry 0 is the fallback
    int hp = 0;
    JsonVector2 activeShootDelay{0, 0};  // the next shot comes between x and y seconds
    std::vector<float> hpPerLevel = std::vector<float>(13, 1.0f);

    // Overwrites the fields the JSON text names. Malformed text or a wrong type is logged and changes nothing.
    bool FromJson(std::string_view json);
    std::string ToJson() const;

    // Hit points at a stage of the run: hp times the factor of the stage level (stage / stagesPerLevel), the
    // last factor beyond the table, rounded half to even.
    int GetHP(int currentStage, const GameData& tuning) const;
    int GetHP(int currentStage, int stagesPerLevel) const;
    // The first weapon of that projectile kind, else the first weapon; a default weapon when there is none.
    const WeaponData& GetWeaponData(BulletType bulletType) const;
    // The index of a weapon picked by weight (one draw of the engine's Random); 0 when nothing can be picked.
    int GetRandomWeapon() const;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{
            engine::Field("isAndOverride", &EnemyData::isAndOverride),
            engine::Field("type", &EnemyData::type),
            engine::Field("weapons", &EnemyData::weapons),
            engine::Field("hp", &EnemyData::hp),
            engine::Field("activeShootDelay", &EnemyData::activeShootDelay),
            engine::Field("hpPerLevel", &EnemyData::hpPerLevel),
        };
    }
};

}  // namespace drennvale
