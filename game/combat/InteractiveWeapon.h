#pragma once
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/core/sound/Sfx.h"
#include "game/data/AssetHandles.h"
#include "game/data/Enums.h"
#include "game/data/WeaponItemData.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace drennvale {

// One gun of a stage: lies in the scene until the player picks it up, then hangs in the right hand under
// the shooter's control, and falls back to the ground when dropped. Holds the magazine and reserve, runs
// the reload bookkeeping and keeps the weapon widget up to date.
class InteractiveWeapon : public engine::Kestrane {
public:
    enum class WeaponSlotSize { NONE = 0, SHORT = 1, LONG = 2, SHOULDER = 3 };

    // Rates that data gives as zero or less fall back to these (shots and reloads per second).
    static constexpr float kMinFireRate = 0.1f;
    static constexpr float kMinReloadSpeed = 0.1f;

    std::string label;
    Sfx shotSfx = Sfx::None;
    Sfx reloadSfx = Sfx::None;
    Sfx pickSfx = Sfx::None;
    Sfx dropSfx = Sfx::None;
    Sfx noBulletSfx = Sfx::None;
    engine::Vector3 rightHandPosition;
    engine::Vector3 relativeRotation;  // local Euler angles in the hand
    float bulletDamage = 10.0f;
    WeaponType weaponType = WeaponType::None;
    WeaponSlotSize size = WeaponSlotSize::NONE;
    bool infiniteBullets = false;
    int mag = 0;
    int totalBullets = 0;
    engine::Ref<engine::BoxCollider> col;
    engine::Ref<engine::Rigidbody> rbody;
    std::shared_ptr<WeaponItemData> weaponData;
    int finalMagSize = 1;
    int finalTotalBullets = 1;

    void Awake() override;

    void PickUpWeapon();
    void Drop();
    void Toggle(bool active);
    bool Shoot(bool firstShot);
    bool IsLoaded(bool firstShot);
    bool IsOutOfBullets() const;
    bool StartReload();
    void EndReload();
    void ResetBullets();

    // Truncated; saturates at the int limits (0 for NaN) whatever the profile's multipliers make of it.
    int Damage() const;
    float FireRate() const;
    float ReloadSpeed() const;
    SpriteRef sprite() const;

    // The pick-up's capacities from a definition, the magazine bonus (a fraction) and the weapon type the
    // player brought into the run (its reserve is unlimited).
    void ApplyLoadout(const WeaponItemData& data, float magazineBonus, WeaponType equippedWeapon);

private:
    mutable bool m_FireRateReported = false;
    mutable bool m_ReloadSpeedReported = false;

    const WeaponItemData& Definition() const;
    float AttackSpeedFactor() const;
    void PlayNoBullet() const;
    void RefreshWidget() const;
};

}  // namespace drennvale
