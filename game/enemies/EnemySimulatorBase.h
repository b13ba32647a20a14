#pragma once
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/EnemyData.h"
#include "game/data/Enums.h"
#include "game/data/StageData.h"
#include "game/enemies/EnemyControllerBase.h"
#include "game/enemies/IEnemySimulator.h"

namespace engine {
class Image;
}

namespace drennvale {

// What the soldier and the vehicle previews share: the definition they take their attack timing from, the
// route copy, the fixed point that stands for the player, the random life time with its life bar, and the
// stepping from outside in moves short enough to reach every point.
class EnemySimulatorBase : public engine::Kestrane, public IEnemySimulator {
public:
    using SoldierState = EnemyControllerBase::SoldierState;

    // A point counts as reached within 0.1, so no single move may be longer than twice that; moves are
    // kept well inside it.
    static constexpr float kMaxMoveStep = 0.15f;
    // Two seconds after a death by time the preview reports itself dead.
    static constexpr float kDeadAfter = -2.0f;
    // A suicider past its route's end dies in the next step and is dead at once.
    static constexpr float kSuicideTimer = -3.0f;
    // A life draw below this never ends by time.
    static constexpr float kShortestLife = 0.1f;

    static constexpr int kFire = engine::Animator::StringToHash("Fire");
    static constexpr int kDie = engine::Animator::StringToHash("Die");
    static constexpr int kShootState = engine::Animator::StringToHash("Shoot");

    // Settings, set on the preview template.
    EnemyType enemyType = EnemyType::None;
    bool suicider = false;               // dies at the end of its route (hurting nobody)
    engine::Ref<engine::Image> lifebar;  // fill: the share of the life time left
    int chapter = 0;                     // replaced by every SetEnemyData

    // Run-time state.
    std::shared_ptr<const EnemyData> enemyData;
    engine::Ref<engine::Animator> animator;
    std::vector<EnemyWayPoint> wayPoints;  // a private copy of the entry's route
    EnemyWayPoint currentWayPoint;
    int currentPoint = -1;
    SoldierState currentState = SoldierState::Aiming;
    float timer = 0;  // wait at the point
    float nextShootTimer = 0;
    float tellingTime = 0;
    bool pointReached = false;
    engine::Vector3 playerPos;
    float dieTimer = 0;  // seconds of life left; below zero, seconds since the death
    float timeToDie = 1;
    bool diesByTime = false;  // the life timer runs (a short draw, or a suicider before its route's end, stops it)
    bool dead = false;
    float shootTimer = 0;
    int shotsFired = 0;  // "Fire" triggers since the last start, for the stepping tool

    bool Dead() const override { return dead && dieTimer < kDeadAfter; }
    engine::GameObject* PreviewObject() const override;
    // Steps in moves of at most kMaxMoveStep; a negative or non-finite step is refused.
    void Simulate(float dt) override;
    void DrawLifeBar(engine::Camera* view) override;

    // Whether the last SetEnemyData found a definition with a weapon; without one the preview does nothing.
    bool Previewable() const { return m_Previewable; }

    void Start() override { LookUp(); }

protected:
    // One step of the preview, no longer than kMaxMoveStep at TopSpeed().
    virtual void Step(float dt) = 0;
    // The fastest the preview may move now, units per second.
    virtual float TopSpeed() const = 0;
    // Called when a point inside the route becomes the current one.
    virtual void OnWayPointChanged(bool /*firstState*/) {}
    // Starts the attack's shots: draws the next shot and enters Shooting.
    virtual void Shoot() = 0;

    // The animator and the definition of `enemyType` in `chapter`; before the first step and at every start.
    virtual void LookUp();
    // Checks the definition for the start; logs and leaves the preview idle when it cannot be previewed.
    bool CheckPreviewable(const StageEnemyData& entry);
    // Every animator parameter to its zero value.
    void ResetAnimatorParameters();
    void TakeRoute(const StageEnemyData& entry, bool firstState);
    void SetNextState(bool firstState);
    void SetNextShootTime();
    // Draws the life time from `dieTimeRange` and fills the life bar.
    void StartLife(const engine::Vector2& dieTimeRange);
    // The life timer; true when the step ends here (the preview died now or is dead). `showDeath` plays "Die".
    bool StepLife(float dt, bool showDeath);
    void StepAnimator(float dt);
    // A tell first when the attack has one, else its shots at once.
    void StartAttack();
    void Fire();
    bool IsPlayingState(int hash) const;
    // The first weapon entry of the definition: every attack of a preview is timed by it.
    const EnemyData::WeaponData& AttackWeapon() const { return enemyData->weapons.front(); }

    engine::Vector3 frameStart;  // the position at the start of the step

private:
    bool m_Previewable = false;
};

}  // namespace drennvale
