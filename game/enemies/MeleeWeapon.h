#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace drennvale {

class CEnemyHealth;

// The striking part of a melee enemy: a trigger collider, live only while a swing is in progress, that
// hurts a player it enters who is not in cover, at most once per swing.
class MeleeWeapon : public engine::Kestrane {
public:
    int damage = 0;  // copied from the definition entry at set-up

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    bool Active() const { return _active; }
    // Enables or disables the trigger to match.
    void SetActive(bool value);

    engine::Collider* collider() const { return _collider.get(); }

private:
    engine::Ref<engine::Collider> _collider;
    bool _active = false;
    engine::Ref<engine::Transform> _enemyTransform;
    engine::Ref<CEnemyHealth> enemyHealth;
};

}  // namespace drennvale
