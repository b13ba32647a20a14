#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "game/data/EnemyData.h"
#include "game/enemies/IEnemyShooting.h"

namespace drennvale {

// What every enemy weapon keeps the same way: its definition entry, its enabled flag and its busy flag.
class EnemyWeapon : public engine::Kestrane, public IEnemyShooting {
public:
    const EnemyData::WeaponData& WeaponData() const override { return weaponData; }
    void SetWeaponData(const EnemyData::WeaponData& value) override { weaponData = value; }
    bool Enabled() const override { return enabled(); }
    void SetWeaponEnabled(bool value) override { SetEnabled(value); }
    bool Shooting() const override { return shooting; }
    void SetShooting(bool value) override { shooting = value; }

    // Whether the line from `from` to the player's aim point is free of anything tagged "Obstacle" on the
    // default layer (other walls do not block it); false without a player.
    static bool LineOfFireToPlayer(const engine::Vector3& from);

protected:
    EnemyData::WeaponData weaponData;
    bool shooting = false;
};

}  // namespace drennvale
