#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Transform;
}

namespace drennvale {

// Points at the source of the last hit on the player, then fades.
class GUIHitIndicator : public SceneInstance<GUIHitIndicator> {
public:
    float duration = 1.5f;
    float fadeDuration = 0.5f;
    float timer = 0.0f;
    engine::Ref<engine::Transform> source;  // the last attacker shown

    void Awake() override;
    void Update() override;
    void Show(engine::Transform* enemyTransform);
};

}  // namespace drennvale
