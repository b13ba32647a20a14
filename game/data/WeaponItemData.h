/*
 * Extends the common item definition with a weapon's firing and ammunition figures. The
 * constructor tags the object as a weapon, and the field list joins the base item's entries with
 * the ones declared here.
 */
#pragma once
#include <tuple>

#include "game/data/GameItemData.h"

namespace drennvale {

// A weapon: the main stat is the damage per shot.
class WeaponItemData : public GameItemKind<WeaponItemData> {
public:
    // `type` is inherited, so it can't go in the initializer list; the body assigns it once the
    // base is built, replacing whatever the base left there.
    WeaponItemData() { type = EquipType::Weapon; }

    WeaponType weaponType = WeaponType::None;  // the key of the store's weapon lookup
    float attackMultiplier = 1;
    float shotRateFactor = 2;  // shots per second before abilities
    float recoilAngle = 1;
    float spread = 0.01f;
    int burstSize = 1;
    int shotCount = 1;  // projectiles per shot
    int magSize = 1;
    int totalBullets = 1;  // reserve ammunition
    float reloadSpeed = 1;

    template <class = void>
    static auto JsonFields() {
        // The base entries come first. The call must stay qualified: a plain JsonFields() would
        // name this function itself. A new member also needs an entry here, or it is missing from
        // the list.
        return std::tuple_cat(GameItemData::JsonFields(),
                              std::tuple{
                                  engine::Field("weaponType", &WeaponItemData::weaponType),
                                  engine::Field("attackMultiplier", &WeaponItemData::attackMultiplier),
                                  engine::Field("shotRateFactor", &WeaponItemData::shotRateFactor),
                                  engine::Field("recoilAngle", &WeaponItemData::recoilAngle),
                                  engine::Field("spread", &WeaponItemData::spread),
                                  engine::Field("burstSize", &WeaponItemData::burstSize),
                                  engine::Field("shotCount", &WeaponItemData::shotCount),
                                  engine::Field("magSize", &WeaponItemData::magSize),
                                  engine::Field("totalBullets", &WeaponItemData::totalBullets),
                                  engine::Field("reloadSpeed", &WeaponItemData::reloadSpeed),
                              });
    }
};

}  // namespace drennvale
