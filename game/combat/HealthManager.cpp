/*
 * Unpacks a hit into the virtual TakeDamage, so a subclass overrides one method for both ways in.
 */
#include "game/combat/HealthManager.h"

namespace drennvale {

void HealthManager::TakeDamage(const engine::Vector3& /*location*/, const engine::Vector3& /*direction*/,
                               float /*damage*/, engine::Collider* /*bodyPart*/, engine::Object* /*origin*/,
                               bool /*fromEnviroment*/) {}

void HealthManager::HitCallback(const DamageInfo& damageInfo) {
    // The final false marks the damage as points, not a percentage of health.
    TakeDamage(damageInfo.location, damageInfo.direction, damageInfo.damage, damageInfo.bodyPart, damageInfo.origin,
               false);
}

}  // namespace drennvale
