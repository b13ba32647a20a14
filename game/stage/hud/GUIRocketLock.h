#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Collider;
}

namespace drennvale {

// The rocket launcher's lock-on frame around the collider being locked.
class GUIRocketLock : public SceneInstance<GUIRocketLock> {
public:
    float maxSize = 300;
    float minSize = 50;
    float progress = 0;
    engine::Ref<engine::Collider> target;

    void Awake() override;
    // Visible exactly when progress > 0 and a target is given.
    void Show(float lockProgress, engine::Collider* lockTarget);
    // Changes the object only when its state differs.
    void Toggle(bool active);
    bool IsShowing() const;
};

}  // namespace drennvale
