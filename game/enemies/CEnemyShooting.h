#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/template/Templates.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/enemies/EnemyWeapon.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace drennvale {

class CEnemy;
class CEnemyHealth;

// An enemy's gun: tells, warns, then fires bursts of pooled projectiles from its muzzles toward the player,
// stamping each with the damage it carries. The projectile, not the gun, hurts the player.
class CEnemyShooting : public EnemyWeapon {
public:
    static constexpr float kSoundHeight = 1.0f;
    static constexpr float kCannonAimHeight = 0.8f;
    // Volleys fired in one frame at most: the projectile pools are rings, more would only recycle them.
    static constexpr int kMaxVolleysAtOnce = 64;

    // Set on the template.
    float rotSpeed = 3;
    std::vector<engine::Ref<engine::Transform>> bulletOrigins;  // the muzzles; the first tests the line of fire
    std::vector<engine::Ref<engine::Behaviour>> preFeedbackMonos;
    engine::Ref<engine::Transform> tellOrigin;  // the first muzzle when unset
    engine::TemplateHandle laserPrefab;
    engine::Ref<engine::Transform> rotateTransform;  // the own transform when unset

    engine::Ref<engine::Animator> _animator;
    engine::Ref<CEnemyHealth> enemyHealth;
    engine::Ref<CEnemy> enemy;
    engine::Ref<engine::GameObject> weaponTellGO;
    bool showingPrefeedback = false;

    void Awake() override;
    void OnEnable() override;

    bool CanShootPlayer() override;
    void AimToPlayer() override;
    void OnShowWeaponTell() override;
    void OnHideWeaponTell() override;
    void DoPreFeedback() override;
    void HidePreFeedback() override;
    void Shoot() override;
    void Setup(const EnemyData::WeaponData& value) override;

private:
    // Stops the running burst, if any, and starts it anew.
    void ShootRoutine();
    engine::Routine Burst();
    void FireVolley();
    bool IsDead() const;

    engine::RoutineHandle burst;
};

}  // namespace drennvale
