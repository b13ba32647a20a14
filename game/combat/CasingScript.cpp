/*
 * Runs a casing through one use: each activation gives it a random pose, push and spin and starts
 * two independent timers, one for the sound and one for hiding it. Hiding only deactivates the
 * object, so it can be activated again.
 */
#include "game/combat/CasingScript.h"

#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/combat/CombatFx.h"

namespace drennvale {

void CasingScript::Awake() { _rb = GetComponent<engine::Rigidbody>(); }

void CasingScript::OnEnable() {
    transform()->SetRotation(engine::Random::rotationUniform());
    if (engine::Rigidbody* body = _rb.get()) {
        // A reused body may still carry speed from its last flight, which would add to the new
        // push.
        body->SetVelocity(engine::Vector3::zero);
        const float a = engine::Random::Range(minimumRotation, maximumRotation);
        const float b = engine::Random::Range(minimumRotation, maximumRotation);
        const float c = engine::Random::Range(minimumRotation, maximumRotation);
        body->AddRelativeTorque({a, b, c * engine::Time::deltaTime()});
        const float x = engine::Random::Range(minimumXForce, maximumXForce);
        const float y = engine::Random::Range(minimumYForce, maximumYForce);
        const float z = engine::Random::Range(minimumZForce, maximumZForce);
        body->AddRelativeForce({x, y, z});
    }
    StartRoutine(RemoveCasing());
    StartRoutine(PlaySound());
}

void CasingScript::FixedUpdate() {
    // With a speed of 2500 and a step of 0.02 seconds this is 50 degrees about each of the two
    // axes.
    const float angle = speed * engine::Time::deltaTime();
    transform()->Rotate(engine::Vector3::right, angle);
    transform()->Rotate(engine::Vector3::down, angle);
}

engine::Routine CasingScript::RemoveCasing() {
    co_await engine::Seconds(despawnTime);
    gameObject()->SetActive(false);
}

engine::Routine CasingScript::PlaySound() {
    // The random delay keeps casings ejected together from sounding at once.
    co_await engine::Seconds(engine::Random::Range(0.25f, 0.85f));
    CombatFx::Play3D(Sfx::ImpactBulletCase, transform()->position());
}

}  // namespace drennvale
