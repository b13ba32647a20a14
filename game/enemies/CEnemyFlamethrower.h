#pragma once
#include <array>

#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/enemies/EnemyWeapon.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace drennvale {

class CEnemyHealth;
class UIHazardObject;

// An enemy's flamethrower: sprays a particle flame for the entry's burstDelay seconds (then lets it linger
// for afterAttackWaitTime) and burns the player at most once per hitFrecuency seconds while the farthest
// flame particle's line reaches the player. A player in cover is never burnt.
class CEnemyFlamethrower : public EnemyWeapon {
public:
    static constexpr int kMaxParticles = 128;

    engine::Ref<engine::ParticleSystem> flamethower;  // simulated in world space
    engine::Ref<engine::AudioSource> flameSfx;        // looping
    float hitFrecuency = 0.5f;
    engine::Ref<engine::Animator> _animator;
    float nextHitTime = 0;

    void Awake() override;
    void OnEnable() override;

    bool CanShootPlayer() override;
    void AimToPlayer() override {}
    void OnShowWeaponTell() override {}
    void OnHideWeaponTell() override {}
    void DoPreFeedback() override {}
    void HidePreFeedback() override {}
    void Shoot() override;
    void Setup(const EnemyData::WeaponData& value) override;

private:
    engine::Routine ShootRoutine();
    void HitTest();
    void StopFlame();
    void SetHazardMarker(bool on);
    bool IsDead() const;

    engine::RoutineHandle flame;
    engine::Ref<CEnemyHealth> enemyHealth;
    engine::Ref<UIHazardObject> hazard;
    std::array<engine::Particle, kMaxParticles> particles{};
};

}  // namespace drennvale
