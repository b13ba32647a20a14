#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Camera;
class Collider;
class RectTransform;
}  // namespace engine

namespace drennvale {

// The rocket launcher's lock-on frame around the collider being locked: it shrinks as the lock completes.
class GUIRocketLock : public SceneInstance<GUIRocketLock> {
public:
    float maxSize = 300;
    float minSize = 50;
    // The camera the player aims with; the current stage camera when unset.
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Collider> target;
    float progress = 0;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void Update() override;
    // Visible exactly when progress > 0 and a target is given.
    void Show(float lockProgress, engine::Collider* lockTarget);
    // Changes the object only when its state differs.
    void Toggle(bool active);
    bool IsShowing() const;
};

}  // namespace drennvale
