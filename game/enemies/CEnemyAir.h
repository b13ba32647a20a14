#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"

namespace engine {
class Animator;
}

namespace drennvale {

class CEnemyHealth;

// A soldier's arrival by parachute: it starts high above its spawn point and sinks onto it while its
// controller waits.
class CEnemyAir : public engine::Kestrane {
public:
    static constexpr char kOnLand[] = "OnLand";

    float airTime = 2;                          // seconds of the descent
    float airDist = 8;                          // height of the start above the landing point
    engine::Ref<engine::GameObject> parachute;  // with an animator of its own
    bool isOnAir = false;

    static const engine::MethodTable<CEnemyAir>& Methods();

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    // Starts a descent onto `pos`.
    void SetTargetPos(const engine::Vector3& pos);
    // No descent; parachute hidden.
    void Disable();
    void ShowParachute(bool show);

    // Called by name.
    void DoParachuteFall();
    void OnLand();

private:
    engine::Animator* ParachuteAnimator() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<CEnemyHealth> enemyHealth;
    engine::Vector3 origPos;
    engine::Vector3 targetPos;
    float timer = 0;
};

}  // namespace drennvale
