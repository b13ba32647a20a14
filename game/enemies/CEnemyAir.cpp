/*
 * Sinks a soldier from airDist above its landing point by interpolating between two fixed
 * positions over airTime. SetTargetPos starts the descent, Update moves the body while isOnAir is
 * set, and OnLand ends it, either through the scheduled call or directly when the soldier dies.
 * CEnemyController::Update reads isOnAir too and runs none of its states until it clears.
 */
#include "game/enemies/CEnemyAir.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/enemies/CEnemyHealth.h"

namespace drennvale {

using engine::Vector3;

const engine::MethodTable<CEnemyAir>& CEnemyAir::Methods() {
    static const engine::MethodTable<CEnemyAir> table{
        {"DoParachuteFall", &CEnemyAir::DoParachuteFall},
        {kOnLand, &CEnemyAir::OnLand},
    };
    return table;
}

void CEnemyAir::Awake() {
    _animator = GetComponent<engine::Animator>();
    enemyHealth = GetComponent<CEnemyHealth>();
}

void CEnemyAir::OnDisable() { CancelInvoke(); }

engine::Animator* CEnemyAir::ParachuteAnimator() const {
    engine::GameObject* chute = parachute.get();
    return chute ? chute->GetComponent<engine::Animator>() : nullptr;
}

void CEnemyAir::SetTargetPos(const Vector3& pos) {
    // OnLand leaves the parachute active, so hiding it first makes DoParachuteFall activate it
    // anew for a repeated descent.
    ShowParachute(false);
    isOnAir = false;
    engine::Transform* t = transform();
    t->SetPosition(pos);
    origPos = pos;
    targetPos = pos;
    t->SetPosition(t->position() + Vector3::up * airDist);
    DoParachuteFall();
}

void CEnemyAir::DoParachuteFall() {
    ShowParachute(true);
    if (engine::Animator* chute = ParachuteAnimator()) chute->SetTrigger("Idle");
    timer = 0;
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Air", true);
    isOnAir = true;
    // Dropping an earlier schedule first keeps a restarted descent from being ended by the
    // previous one's landing call.
    CancelInvoke();
    Invoke(kOnLand, airTime);
}

void CEnemyAir::Update() {
    if (!isOnAir) return;
    const CEnemyHealth* health = enemyHealth.get();
    if (health && health->dead) {
        // A soldier shot on the way down lands where it is; its controller lets the body fall.
        CancelInvoke(kOnLand);
        OnLand();
        return;
    }
    timer += engine::Time::deltaTime();
    // A descent of no length (or bad data) is over at once.
    const float t = airTime > 0 && std::isfinite(airTime) ? engine::Mathf::Clamp01(timer / airTime) : 1.0f;
    // With airTime 2, airDist 8 and timer 0.5, t is 0.25 and the soldier hangs 6 above the target.
    // The position comes from timer alone, so frame errors don't add up.
    transform()->SetPosition(Vector3::Lerp(origPos + Vector3::up * airDist, targetPos, t));
}

void CEnemyAir::OnLand() {
    // The parachute stays active: its own animation fades it out.
    if (engine::Animator* chute = ParachuteAnimator()) chute->SetTrigger("FadeOut");
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Air", false);
    isOnAir = false;
}

void CEnemyAir::Disable() {
    CancelInvoke();
    isOnAir = false;
    if (engine::Animator* animator = _animator.get()) animator->SetBool("Air", false);
    ShowParachute(false);
}

void CEnemyAir::ShowParachute(bool show) {
    engine::GameObject* chute = parachute.get();
    if (chute && chute->activeSelf() != show) chute->SetActive(show);
}

}  // namespace drennvale
