#pragma once
#include <vector>

#include "engine/template/Templates.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/combat/HealthManager.h"
#include "game/core/sound/Sfx.h"

namespace engine {
class Animator;
class Collider;
class Outline;
class Transform;
}  // namespace engine

namespace drennvale {

class CEnemy;
class DamageShading;
class IEnemyShooting;
class UIHazardObject;
class UILifeBar;

// The enemy's damage receiver: hits become lost health (multiplier, headshots, critical hits, weak points,
// shield parts) with their feedback; death does the run's bookkeeping, the kill heal and the drops.
class CEnemyHealth : public HealthManager {
public:
    static constexpr float kLifeBarLeaveDelay = 0.5f;
    static constexpr float kSilhouetteDelay = 2.0f;
    static constexpr float kDropDelay = 0.1f;
    static constexpr float kDropHeight = 1.2f;
    static constexpr float kHeadshotVoiceInterval = 1.0f;
    static constexpr char kDetachLifeBar[] = "DetachLifeBar";
    static constexpr char kShowSilhouette[] = "ShowSilhouette";
    static constexpr char kUnfreeze[] = "Unfreeze";

    // Template flags.
    bool _isAMissile = false;  // a flying missile: its death does not count for the stage
    bool explode = false;      // blows up when it dies
    Sfx dieSfx = Sfx::VO_Pain;

    float health = 80;
    float totalHealth = 80;
    bool disableHurtAnimation = false;  // from the stage entry at each spawn
    engine::Ref<engine::Transform> lifebarPivot;
    engine::Ref<engine::Collider> headCollider;
    std::vector<engine::Ref<engine::Collider>> weakPointCollider;
    std::vector<engine::Ref<engine::Collider>> shieldCollider;
    engine::TemplateHandle deathPrefab;
    engine::Ref<engine::Transform> container;  // stands for the enemy when set

    engine::Ref<engine::Animator> _animator;
    engine::Ref<DamageShading> damageShading;
    engine::Ref<engine::GameObject> freezeVfx;
    float origAnimSpeed = 1;
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<UIHazardObject> uiHazardObj;
    engine::Ref<CEnemy> enemy;
    engine::Ref<IEnemyShooting> enemyShooting;  // the first weapon
    engine::Ref<engine::GameObject> deathVfx;
    bool freezed = false;
    bool showingOutline = false;
    engine::Ref<UILifeBar> lifebar;

    // Since the application started; only tests clear them (ResetStatics).
    static inline bool weaponDropped = false;
    static inline float headshotTimer = 0;  // game time of the last headshot voice line, for all enemies
    static void ResetStatics();

    static const engine::MethodTable<CEnemyHealth>& Methods();

    engine::Transform* _transform() const;
    bool ShowingOutline() const { return showingOutline; }
    bool IsDead() const { return dead; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void TakeDamage(const engine::Vector3& location, const engine::Vector3& direction, float damage,
                    engine::Collider* bodyPart, engine::Object* origin, bool fromEnviroment) override;
    void Kill();
    void Revive();
    void Explode();
    void Toggle(bool active);
    void SetCollider(bool enabled);
    void ToggleOutline(bool show);
    void AttachLifeBar();
    void DetachLifeBar();
    void UpdateLifeBar();

    // Called by name.
    void ShowSilhouette();
    void Unfreeze();

private:
    void Freeze(float freezeTime);
    void KillHeal(float hpRestoreKill);
    void SpawnDrops();
    void StopOutline();
    static bool IsOneOf(const engine::Collider* part, const std::vector<engine::Ref<engine::Collider>>& parts);
};

}  // namespace drennvale
