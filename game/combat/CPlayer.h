#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Transform;
}

namespace drennvale {

class CPlayerController;
class ShootBehaviour;

// The player singleton through which other parts reach the player: the two points enemies aim at, the
// shooter and the controller.
class CPlayer : public SceneInstance<CPlayer> {
public:
    engine::Ref<engine::Transform> target;      // the point enemies aim at
    engine::Ref<engine::Transform> boneTarget;  // the point on the skeleton for enemies that aim at a bone
    engine::Ref<ShootBehaviour> shootBehaviour;
    engine::Ref<CPlayerController> controller;

    void Awake() override;
};

}  // namespace drennvale
