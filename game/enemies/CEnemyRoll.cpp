/*
 * DoRoll turns the body a quarter turn, restarts the clock and schedules EndRoll; Update slides
 * the body between two fixed points until EndRoll turns it back and flips the side for the next
 * roll.
 */
#include "game/enemies/CEnemyRoll.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"

namespace drennvale {

using engine::Vector3;

const engine::MethodTable<CEnemyRoll>& CEnemyRoll::Methods() {
    static const engine::MethodTable<CEnemyRoll> table{
        {"DoRoll", &CEnemyRoll::DoRoll},
        {kEndRoll, &CEnemyRoll::EndRoll},
    };
    return table;
}

void CEnemyRoll::Awake() { _animator = GetComponent<engine::Animator>(); }

void CEnemyRoll::OnEnable() {
    m_IsRolling = false;
    rollRight = true;
    // Both ends are fixed here, before any turn changes the right axis. Later rolls reuse them,
    // wherever the enemy has been moved since.
    origPos = transform()->position();
    targetPos = origPos - transform()->right() * rollDist;
}

void CEnemyRoll::Update() {
    if constexpr (KeyEnabled()) {
        if (engine::Input::GetKeyDown(engine::KeyCode::R)) DoRoll();
    }
    if (!m_IsRolling) return;
    timer += engine::Time::deltaTime();
    // A roll time of zero or one that is not finite goes straight to the end instead of dividing;
    // 0.25 s of 0.5 s is halfway.
    const float t = rollTime > 0 && std::isfinite(rollTime) ? engine::Mathf::Clamp01(timer / rollTime) : 1.0f;
    transform()->SetPosition(rollRight ? Vector3::Lerp(origPos, targetPos, t) : Vector3::Lerp(targetPos, origPos, t));
}

void CEnemyRoll::DoRoll() {
    timer = 0;
    transform()->Rotate(Vector3::up, rollRight ? -kTurn : kTurn);
    if (engine::Animator* animator = _animator.get()) {
        animator->SetTrigger("Roll");
        animator->ResetTrigger("Hurt");
    }
    m_IsRolling = true;
    Invoke(kEndRoll, rollTime);
}

void CEnemyRoll::EndRoll() {
    m_IsRolling = false;
    // The turn back must come before the flip, since it reads the side of the roll that is ending.
    transform()->Rotate(Vector3::up, rollRight ? kTurn : -kTurn);
    rollRight = !rollRight;
}

}  // namespace drennvale
