#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/enemies/CEnemyController.h"
#include "game/stage/hud/GUIFireBtn.h"
#include "tests/content/EnemyStageSupport.h"

namespace content {

// Soldiers on routes of way points in the arena, with definitions tuned per test.
class SoldierStageTest : public EnemyStageTest {
protected:
    using State = drennvale::EnemyControllerBase::SoldierState;
    using Move = drennvale::EnemyWayPoint::MovementType;
    using Pose = drennvale::EnemyWayPoint::PoseType;

    static drennvale::EnemyWayPoint Point(const engine::Vector3& at, Move reach = Move::Walk, Pose shoot = Pose::None,
                                          float wait = 0) {
        drennvale::EnemyWayPoint point;
        point.position = at;
        point.reachMode = reach;
        point.shootMode = shoot;
        point.waitTime = {wait, wait};
        return point;
    }
    static drennvale::StageEnemyData Entry(std::vector<drennvale::EnemyWayPoint> points) {
        drennvale::StageEnemyData entry;
        entry.wayPoints = std::move(points);
        return entry;
    }

    // The chapter's definition of the kind with a fixed shot delay, its first weapon changed by `arm`, and
    // hit points enough to outlive the player's stray shots.
    static std::shared_ptr<drennvale::EnemyData> Tuned(
        drennvale::EnemyType type, float shotDelay,
        const std::function<void(drennvale::EnemyData::WeaponData&)>& arm = {}, int chapter = 0) {
        auto data = Sturdy(type, 100000, chapter);
        data->activeShootDelay = {shotDelay, shotDelay};
        data->weapons.resize(1);
        if (arm) arm(data->weapons[0]);
        return data;
    }

    drennvale::CEnemyController* SpawnSoldier(drennvale::EnemyType type, const drennvale::StageEnemyData& entry,
                                              std::shared_ptr<const drennvale::EnemyData> definition, int chapter = 0) {
        drennvale::CEnemyHealth* health = Spawn(type, entry, chapter, std::move(definition));
        return health ? health->GetComponent<drennvale::CEnemyController>() : nullptr;
    }

    // Steps until `done` or `maxFrames`; the states passed through, each once per stay.
    std::vector<State> Trace(drennvale::CEnemyController* soldier, int maxFrames,
                             const std::function<bool()>& done = {}) {
        std::vector<State> states{soldier->currentState};
        for (int i = 0; i < maxFrames && !(done && done()); ++i) {
            engine.Step(kDt);
            if (states.back() != soldier->currentState) states.push_back(soldier->currentState);
        }
        return states;
    }

    // Frames until `done`, at most `maxFrames` (then maxFrames + 1).
    int FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            engine.Step(kDt);
        }
        return done() ? maxFrames : maxFrames + 1;
    }

    // The player rises from cover to aim, or ducks back.
    void SetPlayerAiming(bool aim) {
        using PlayerState = drennvale::CPlayerController::PlayerState;
        drennvale::GUIFireBtn::Instance()->pressed = aim;
        const PlayerState wanted = aim ? PlayerState::Aiming : PlayerState::Covering;
        for (int i = 0; i < 60 && player->controller->state() != wanted; ++i) engine.Step(kDt);
        ASSERT_EQ(player->controller->state(), wanted);
    }

    static engine::Animator* AnimatorOf(drennvale::CEnemyController* soldier) {
        return soldier->GetComponent<engine::Animator>();
    }
};

}  // namespace content
