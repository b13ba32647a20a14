/*
 * Restarts a countdown on each enable; stopping the old one first keeps a leftover timer from
 * switching a reused object off early.
 */
#include "game/core/effects/ExplosionScript.h"

#include "engine/routine/Routine.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void ExplosionScript::OnEnable() {
    StopAllRoutines();
    StartRoutine(Despawn());
}

engine::Routine ExplosionScript::Despawn() {
    co_await engine::Seconds(despawnTime);
    gameObject()->SetActive(false);
}

}  // namespace drennvale
