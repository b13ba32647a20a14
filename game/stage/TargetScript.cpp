/*
 * Plays a practice target's fall and rise: Update starts the fall once isHit is set, and the
 * StandUp routine raises the target and clears both flags.
 */
#include "game/stage/TargetScript.h"

#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/world/Transform.h"
#include "game/combat/CombatFx.h"

namespace drennvale {

void TargetScript::OnEnable() {
    if (!routineStarted) return;
    // Hidden during its down time: the stand-up routine died with the deactivation.
    routineStarted = false;
    isHit = false;
    if (engine::Animation* clips = animation.get()) clips->Play(kClipUp);
}

void TargetScript::Update() {
    randomTime = engine::Random::Range(minTime, maxTime);
    if (!isHit || routineStarted) return;
    if (engine::Animation* clips = animation.get()) clips->Play(kClipDown);
    CombatFx::Play3D(Sfx::DummyTargetDown, transform()->position());
    routineStarted = true;
    // The wait is passed by value, so the draws of later frames do not change it.
    StartRoutine(StandUp(randomTime));
}

engine::Routine TargetScript::StandUp(float wait) {
    co_await engine::Seconds(wait);
    if (engine::Animation* clips = animation.get()) clips->Play(kClipUp);
    CombatFx::Play3D(Sfx::DummyTargetUp, transform()->position());
    routineStarted = false;
    // Hits taken while down are dropped here, so they cause no second fall.
    isHit = false;
}

}  // namespace drennvale
