#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Collider;
}

namespace drennvale {

// Base of everything the player's attacks can damage. Whoever hits builds a DamageInfo and calls
// HitCallback; the subclass's TakeDamage decides what the hit does. The base ignores every hit.
class HealthManager : public engine::Kestrane {
public:
    // One hit, made by the sender and dropped after the call.
    struct DamageInfo {
        DamageInfo(const engine::Vector3& location, const engine::Vector3& direction, float damage,
                   engine::Collider* bodyPart, engine::Object* origin)
            : location(location), direction(direction), damage(damage), bodyPart(bodyPart), origin(origin) {}

        engine::Vector3 location;    // where the hit feedback shows
        engine::Vector3 direction;   // travel direction of what hit (unit length)
        float damage;                // base points before any multiplier
        engine::Collider* bodyPart;  // the exact collider hit; none for blasts
        engine::Object* origin;      // no sender sets it
    };

    // True from the receiver's death until it is revived; kept by the subclass.
    bool dead = false;

    // `fromEnviroment`: `damage` is a percentage of the receiver's total health (barrel blasts).
    virtual void TakeDamage(const engine::Vector3& location, const engine::Vector3& direction, float damage,
                            engine::Collider* bodyPart, engine::Object* origin, bool fromEnviroment);

    // A DamageInfo never carries environment damage: that goes to TakeDamage directly.
    void HitCallback(const DamageInfo& damageInfo);
};

}  // namespace drennvale
