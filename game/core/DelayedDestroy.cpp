/*
 * Counts game time down from the value set on each enable and requests destruction once, when it
 * falls below zero.
 */
#include "game/core/DelayedDestroy.h"

#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace drennvale {

void DelayedDestroy::OnEnable() { m_Remaining = ttl; }

void DelayedDestroy::Update() {
    if (m_Destroying) return;
    m_Remaining -= engine::Time::deltaTime();
    if (m_Remaining < 0) {
        m_Destroying = true;
        engine::Object::Destroy(gameObject());
    }
}

}  // namespace drennvale
