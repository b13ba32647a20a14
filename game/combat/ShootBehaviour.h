#pragma once
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace drennvale {

class CPlayerController;
class CPlayerHealth;
class InteractiveWeapon;

// The player's shooter: decides when a shot may leave, casts hit-scan pellets from the camera, applies
// their damage and effects, paces bursts and the fire rate, kicks the camera for recoil, runs the rocket
// lock and its missile, starts and ends reloads, owns the carried weapons (a default weapon plus those
// picked up in the run) and bends the spine and chest while aiming.
class ShootBehaviour : public engine::Kestrane {
public:
    // After the player controller has settled this frame's state, before the camera.
    static constexpr int ExecutionOrder = -100;
    static constexpr float RAY_SHOT_MAX_DIST = 100.0f;
    static constexpr float ROCKET_LOCK_MIN_TIME = 0.4f;
    static constexpr float kMissDistance = 1000.0f;
    static constexpr float kRecoilResetDelay = 0.05f;
    // The event the player's reload clip raises at its end.
    static constexpr std::string_view kEndReloadWeaponEvent = "EndReloadWeapon";

    static constexpr int weaponTypeInt = engine::Animator::StringToHash("Weapon");
    static constexpr int changeWeaponTrigger = engine::Animator::StringToHash("ChangeWeapon");
    static constexpr int shootingTrigger = engine::Animator::StringToHash("Shooting");
    static constexpr int coveringBool = engine::Animator::StringToHash("Cover");
    static constexpr int aimBool = engine::Animator::StringToHash("Aim");
    static constexpr int blockedAimBool = engine::Animator::StringToHash("BlockedAim");
    static constexpr int reloadBool = engine::Animator::StringToHash("Reload");
    static constexpr int reloadSpeedFloat = engine::Animator::StringToHash("ReloadSpeed");
    static constexpr int crouchFloat = engine::Animator::StringToHash("Crouch");

    float armsRotation = 8;           // degrees added to the camera pitch when bending the chest
    engine::Vector3 LeftArmShortAim;  // Euler offset of the left upper arm aiming a one-handed weapon
    engine::Vector3 RightHandCover;   // Euler rotation of the right hand ducked in cover

    int activeWeapon = -1;  // index in `weapons`; -1 = none
    std::vector<engine::Ref<InteractiveWeapon>> weapons;
    bool isAiming = false;
    bool isAimBlocked = false;
    engine::Ref<engine::Transform> gunMuzzle, gunBulletCase;
    float distToHand = 0;
    engine::Vector3 castRelativeOrigin;
    engine::Ref<engine::Transform> hips, spine, chest, rightHand, leftArm;
    engine::Vector3 initialRootRotation, initialHipsRotation, initialSpineRotation, initialChestRotation;
    float shotDecayPercent = 1;
    int burstShotCount = 0;
    bool isShooting = false;
    bool isShotAlive = false;

    ShootBehaviour() { weapons.reserve(4); }

    static const engine::MethodTable<ShootBehaviour>& Methods();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnAnimatorIK(int layer) override;

    // Drops every carried weapon and picks up the stage's first weapon of that type (none: unarmed).
    void SetDefaultWeapon(WeaponType weaponType);
    // Refills the weapon and makes it the active one, parenting it to the right hand when it is new.
    void AddWeapon(InteractiveWeapon* weapon);
    // The end of the reload animation: the magazine is filled.
    void EndReloadWeapon();
    // The shot ray test: shot length and the player-shot mask.
    bool WeaponRayCast(const engine::Ray& ray, engine::RaycastHit& hit) const;

    float LockingTime() const { return _lockingTime; }
    // Back to 0 from a running lock hides the lock frame.
    void SetLockingTime(float value);

    // Called by name.
    void ResetRecoil();

private:
    InteractiveWeapon* ActiveWeapon() const;
    engine::Transform* CameraTransform() const;
    bool IsDead() const;

    // False when shooting is not allowed (not aiming, aim blocked, reloading): the weapon was not tried.
    bool ShootWeapon(int index, bool firstShot);
    void FireBullets(InteractiveWeapon* weapon, bool firstShot);
    void RocketLock(InteractiveWeapon* weapon);
    void AfterShot(InteractiveWeapon* weapon);
    void DrawShot(const engine::Vector3& destination, bool sparks);
    void DoDamage(const engine::Ray& ray, const engine::RaycastHit& hit, const InteractiveWeapon& weapon);
    bool IsValidTarget(engine::Collider* collider) const;
    void ShotProgress();
    void EndShotCycle();
    void StartRecoil(const InteractiveWeapon& weapon);
    void SwitchFromEmptyWeapon();
    void ChangeWeapon(int oldWeapon, int newWeapon);
    void CheckAimBlocked();
    void BendSpineAndChest();
    engine::Vector3 MuzzlePosition() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<CPlayerController> _controller;
    engine::Ref<CPlayerHealth> _health;
    float _lockingTime = 0;
    engine::Quaternion m_RightHandBase, m_LeftArmBase;  // poses the hand and arm offsets start from
};

}  // namespace drennvale
