#pragma once
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/GameObject.h"
#include "game/core/singletons/ListedKestrane.h"
#include "game/data/Enums.h"

namespace engine {
class Collider;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace drennvale {

class CEnemyHealth;
class InteractiveWeapon;

// Impact effect shown where a non-explosive projectile hits something.
enum class ImpactType : int { None = 0, ActiveImpact = 1, PassiveImpact = 2 };

// A pooled projectile: picks its speed and lifetime from its kind, flies straight, homing or on an arc,
// tests each frame's path with a line cast and, on a hit or at the end of its life, shows its explosion or
// impact and returns to its pool by deactivating.
class Bullet : public ListedKestrane<Bullet> {
public:
    // Set on the template.
    BulletType bType = BulletType::None;
    float homingSteerSpeed = 4;  // initial steering rate of a homing projectile
    float homingSteerDecay = 1;  // steering rate lost per second
    float timeToLive = 10;       // lifetime of kinds without a computed one
    engine::Ref<engine::GameObject> art;
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Vector2 spreadV;  // random pitch range added at activation (degrees)
    engine::Vector2 spreadH;  // random yaw range added at activation (degrees)
    ImpactType impactType = ImpactType::None;

    // Flight state.
    engine::Ref<engine::TrailRenderer> trailRenderer;
    float speed = 0;
    engine::Vector3 forward;  // steering direction of a homing projectile (not renormalised)
    float ttl = 0;
    float timer = 0;
    float homingSpeed = 0;
    engine::Vector3 lastStepPos;
    engine::Ref<InteractiveWeapon> linkedWeapon;
    engine::Ref<engine::Transform> targetTransform;
    float homingYOffset = 0;
    bool explode = false;  // explodes on its next frame without a hit
    engine::Vector3 startPos;
    engine::Vector3 targetPos;
    engine::RaycastHit hit;

    static bool IsExplosive(BulletType type) {
        return type == BulletType::Missile || type == BulletType::Grenade || type == BulletType::CannonShell;
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // (Re)aims the projectile at a target, `yOffset` above its position.
    void SetTargetPos(engine::Transform* target, float yOffset);
    // Write-only: the projectile explodes on its next frame without a hit.
    void SetExplode(bool value) { explode = value; }
    void SetLinkedWeapon(InteractiveWeapon* weapon);
    // The linked weapon's damage, else 50.
    int GetDamage() const;
    // Deactivates at once, with no effect.
    void Disable();
    // The end of flight; `hitInfo` without a collider is an end without a hit.
    void OnExplode(const engine::RaycastHit& hitInfo);

private:
    void Steer(float dt);
    void PathTest();
    void HitPlayer(engine::Collider* collider);
    void AskFirstHitHint(EnemyType shooter) const;
    void Blast(const engine::Vector3& point);

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::Collider> _collider;
    // The enemies a blast reaches, gathered before any is hit (kept to spare an allocation a blast).
    std::vector<engine::Ref<CEnemyHealth>> m_BlastTargets;
};

}  // namespace drennvale
