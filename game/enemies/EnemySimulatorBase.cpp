/*
 * Runs what the previews have in common: walking the route, timing life and attacks, and cutting
 * an outside time step into short moves for the derived Step. LookUp has to find the definition
 * before CheckPreviewable can pass, and Simulate does nothing until it has passed. Route and life
 * meet in dieTimer and diesByTime: the route's end sets them for a suicider, and the next StepLife
 * turns that into a death.
 */
#include "game/enemies/EnemySimulatorBase.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/enemies/EnemyRoute.h"

namespace drennvale {

engine::GameObject* EnemySimulatorBase::PreviewObject() const { return gameObject(); }

void EnemySimulatorBase::LookUp() {
    engine::Animator* found = GetComponent<engine::Animator>();
    // Only the preview steps its animator, by the time it is given.
    if (found) found->SetManual(true);
    animator = found;
    // Looked up by the current chapter and enemyType, so both must be set before this runs.
    enemyData = AssetManager::Instance()->GetEnemyData(chapter, enemyType);
}

bool EnemySimulatorBase::CheckPreviewable(const StageEnemyData& entry) {
    // Cleared first, so a failed restart cannot go on stepping with the permission of the previous
    // run.
    m_Previewable = false;
    if (!enemyData) {
        engine::Log::Error("Preview '", name(), "': no enemy definition of kind ", ToString(enemyType), " in chapter ",
                           chapter, " (entry of kind ", ToString(entry.eType), "); it stays idle");
        return false;
    }
    if (enemyData->weapons.empty()) {
        // Every attack of a preview is timed by the first weapon entry.
        engine::Log::Error("Preview '", name(), "': definition \"", enemyData->name,
                           "\" has no weapons to time its attacks by; it stays idle");
        return false;
    }
    m_Previewable = true;
    return true;
}

void EnemySimulatorBase::ResetAnimatorParameters() {
    engine::Animator* anim = animator.get();
    if (!anim) return;
    for (const engine::AnimatorControllerParameter& parameter : anim->parameters()) {
        switch (parameter.type) {
            case engine::AnimatorControllerParameterType::Float: anim->SetFloat(parameter.nameHash, 0.0f); break;
            case engine::AnimatorControllerParameterType::Int: anim->SetInteger(parameter.nameHash, 0); break;
            case engine::AnimatorControllerParameterType::Bool:
            case engine::AnimatorControllerParameterType::Trigger: anim->SetBool(parameter.nameHash, false); break;
        }
    }
}

void EnemySimulatorBase::TakeRoute(const StageEnemyData& entry, bool firstState) {
    wayPoints = entry.wayPoints;
    // From -1 the next index is 0, so the advance below enters the first point; an empty route
    // goes straight to the past-the-end branch.
    currentPoint = -1;
    currentWayPoint.repeatCount = 0;
    SetNextState(firstState);
}

// Past the end currentPoint, timer and currentState keep their values, so a further call ends
// there again. The hook runs last and sees the new point with its wait already drawn.
void EnemySimulatorBase::SetNextState(bool firstState) {
    const int next = NextWayPointIndex(wayPoints, currentPoint, currentWayPoint);
    if (next >= 0 && next < static_cast<int>(wayPoints.size())) {
        currentPoint = next;
        currentWayPoint = wayPoints[static_cast<size_t>(next)];
        timer = engine::Random::Range(currentWayPoint.waitTime.x, currentWayPoint.waitTime.y);
        currentState = SoldierState::MovingToPoint;
        pointReached = false;
        OnWayPointChanged(firstState);
        return;
    }
    // Past the end: a suicider goes off in the next step; any other preview stays at its last point.
    if (suicider && !dead) {
        // At -3 the timer is already below both zero and kDeadAfter, so one StepLife makes Dead()
        // true. diesByTime has to be raised as well, because StartLife cleared it for a suicider.
        dieTimer = kSuicideTimer;
        diesByTime = true;
    }
}

// Reads the definition unchecked, so it needs a start that passed CheckPreviewable.
void EnemySimulatorBase::SetNextShootTime() {
    nextShootTimer = engine::Random::Range(enemyData->activeShootDelay.x, enemyData->activeShootDelay.y);
}

void EnemySimulatorBase::StartLife(const engine::Vector2& dieTimeRange) {
    const float t = engine::Random::Range(dieTimeRange.x, dieTimeRange.y);
    timeToDie = t;
    dieTimer = t;
    dead = false;
    // A suicider's life ends with its route, never by time.
    diesByTime = t >= kShortestLife && !suicider;
    if (engine::Image* bar = lifebar.get()) bar->SetFillAmount(1.0f);
}

bool EnemySimulatorBase::StepLife(float dt, bool showDeath) {
    // The count goes on after death, which is how Dead() turns true two seconds later. A
    // suicider's timer stays at the value its route's end gave it.
    if (diesByTime && !suicider) dieTimer -= dt;
    if (dead) {
        // A corpse only plays its death out; it never walks its route again.
        StepAnimator(dt);
        return true;
    }
    // On false the animator has not been advanced, so the caller still has to step it. A timer at
    // exactly zero is still alive.
    if (!diesByTime || dieTimer >= 0) return false;
    // Triggered before the animator step, so the death can begin within this same step.
    if (engine::Animator* anim = animator.get(); anim && showDeath) anim->SetTrigger(kDie);
    StepAnimator(dt);
    dead = true;
    return true;
}

void EnemySimulatorBase::StepAnimator(float dt) {
    if (engine::Animator* anim = animator.get()) anim->Update(dt);
}

void EnemySimulatorBase::StartAttack() {
    // With a tell of 0.5 the preview enters Telling with half a second on the clock; with zero it
    // shoots within this call.
    const float tell = AttackWeapon().attackTellTime;
    if (tell > 0) {
        currentState = SoldierState::Telling;
        tellingTime = tell;
    } else {
        Shoot();
    }
}

void EnemySimulatorBase::Fire() {
    if (engine::Animator* anim = animator.get()) anim->SetTrigger(kFire);
    ++shotsFired;
}

bool EnemySimulatorBase::IsPlayingState(int hash) const {
    const engine::Animator* anim = animator.get();
    return anim && anim->GetCurrentAnimatorStateInfo(0).shortNameHash == hash;
}

void EnemySimulatorBase::Simulate(float dt) {
    // NaN and infinity are refused here because they would spoil the division into moves; a zero
    // step passes and still runs Step once.
    if (!std::isfinite(dt) || dt < 0) {
        engine::Log::Error("Preview '", name(), "': a step of ", dt, " s cannot be simulated");
        return;
    }
    if (!m_Previewable) return;
    // Whatever step the tool takes, each move stays short enough to land within reach of its point.
    // (A runaway speed is capped by a bound on the number of moves.)
    constexpr int kMostMoves = 100000;
    float remaining = dt;
    for (int move = 0; move < kMostMoves; ++move) {
        // Read again before each move, since a Step may change the speed. At 3 units per second,
        // 0.18 s gives ceil(0.54 / 0.15) = 4, so the time is spent in four moves of 0.045 s, 0.135
        // units each.
        const float top = TopSpeed();
        const float steps = top > 0 ? std::ceil(remaining * top / kMaxMoveStep) : 1.0f;
        // Negated so that a NaN count also leaves the loop.
        if (!(steps > 1)) break;
        const float h = remaining / steps;
        Step(h);
        remaining -= h;
    }
    Step(remaining);
}

void EnemySimulatorBase::DrawLifeBar(engine::Camera* view) {
    engine::Image* bar = lifebar.get();
    if (!bar || !view) return;
    if (engine::Transform* pivot = bar->transform()->parent()) pivot->SetRotation(view->transform()->rotation());
    // With 3 of 5 seconds left the fill is 0.6. Without a running timer the bar keeps the full
    // value from StartLife.
    if (diesByTime && dieTimer > 0 && timeToDie > 0) bar->SetFillAmount(dieTimer / timeToDie);
}

}  // namespace drennvale
