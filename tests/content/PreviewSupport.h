#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/templates/DataTemplates.h"
#include "content/templates/PreviewTemplates.h"
#include "engine/math/Random.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/enemies/EnemySimulatorBase.h"

namespace content {

// Previews made from the shipped preview templates, stepped by hand as the level-design tool steps them.
class PreviewTest : public ::testing::Test {
protected:
    using State = drennvale::EnemySimulatorBase::SoldierState;
    using Move = drennvale::EnemyWayPoint::MovementType;
    using Pose = drennvale::EnemyWayPoint::PoseType;

    void SetUp() override {
        engine::Random::InitState(7);
        if (!engine::Templates::Exists("_AssetManager")) RegisterDataTemplates();
        RegisterPreviewTemplates();
    }

    static drennvale::EnemyWayPoint Point(const engine::Vector3& at, Move reach = Move::Walk, Pose shoot = Pose::None,
                                          float wait = 0) {
        drennvale::EnemyWayPoint point;
        point.position = at;
        point.reachMode = reach;
        point.shootMode = shoot;
        point.waitTime = {wait, wait};
        return point;
    }
    static drennvale::StageEnemyData Entry(drennvale::EnemyType type, std::vector<drennvale::EnemyWayPoint> points) {
        drennvale::StageEnemyData entry;
        entry.eType = type;
        entry.wayPoints = std::move(points);
        return entry;
    }

    // The chapter's definition of the kind, as the previews look it up, with a fixed shot delay and a single
    // weapon of the given timing.
    static drennvale::EnemyData& Tune(drennvale::EnemyType type, float shotDelay, int burstCount = 1,
                                      float burstDelay = 0.2f, float after = 0.5f, float tell = 0, int chapter = 0) {
        const std::shared_ptr<drennvale::EnemyData> data =
            drennvale::AssetManager::Instance()->GetEnemyData(chapter, type);
        data->activeShootDelay = {shotDelay, shotDelay};
        data->weapons.resize(1);
        drennvale::EnemyData::WeaponData& weapon = data->weapons[0];
        weapon.burstCount = burstCount;
        weapon.burstDelay = burstDelay;
        weapon.afterAttackWaitTime = after;
        weapon.attackTellTime = tell;
        return *data;
    }

    // A preview of the kind at the entry's first point, started on the entry.
    template <class T>
    T* Start(const drennvale::StageEnemyData& entry, const engine::Vector3& player = {0, 0, 0},
             engine::Vector2 life = {0, 0}, int chapter = 0) {
        const engine::Vector3 at = entry.wayPoints.empty() ? engine::Vector3::zero : entry.wayPoints[0].position;
        T* preview = Make<T>(entry.eType, at);
        if (preview) preview->SetEnemyData(entry, player, chapter, life);
        return preview;
    }
    // A preview of the kind at a point, not started yet.
    template <class T>
    static T* Make(drennvale::EnemyType type, const engine::Vector3& at) {
        engine::GameObject* made = engine::Instantiate(PreviewTemplatePath(type), at, engine::Quaternion::identity);
        return made ? made->GetComponent<T>() : nullptr;
    }

    // Steps until `done` or `maxSteps`; the steps taken.
    template <class Done>
    static int StepUntil(drennvale::EnemySimulatorBase* preview, float dt, int maxSteps, Done done) {
        int steps = 0;
        while (steps < maxSteps && !done()) {
            preview->Simulate(dt);
            ++steps;
        }
        return steps;
    }

    // The attack the preview is about to start, step by step: the times of its shots after it began, and when
    // it ended (the last step in Shooting).
    struct Attack {
        std::vector<float> fires;
        float endsAfter = -1;
    };
    static Attack WatchAttack(drennvale::EnemySimulatorBase* preview, float dt) {
        Attack attack;
        StepUntil(preview, dt, 10000, [&] { return preview->currentState == State::Shooting; });
        if (preview->currentState != State::Shooting) return attack;
        int steps = 0;
        while (preview->currentState == State::Shooting && steps < 10000) {
            const int before = preview->shotsFired;
            preview->Simulate(dt);
            if (preview->shotsFired != before) attack.fires.push_back(static_cast<float>(steps) * dt);
            ++steps;
        }
        attack.endsAfter = static_cast<float>(steps - 1) * dt;
        return attack;
    }
    static void ExpectAttack(const Attack& attack, const std::vector<float>& fires, float endsAfter, float dt) {
        ASSERT_EQ(attack.fires.size(), fires.size());
        for (std::size_t i = 0; i < fires.size(); ++i) EXPECT_NEAR(attack.fires[i], fires[i], dt * 1.01f);
        EXPECT_NEAR(attack.endsAfter, endsAfter, dt * 1.01f);
    }

    engine::Engine engine;
};

}  // namespace content
