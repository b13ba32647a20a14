#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Graphic;
class RectTransform;
class Transform;
}  // namespace engine

namespace drennvale {

// Points at the source of the last hit on the player, then fades.
class GUIHitIndicator : public SceneInstance<GUIHitIndicator> {
public:
    engine::Color originColor = engine::Color::white;
    engine::Ref<engine::Graphic> graphic;
    float duration = 1.5f;
    float fadeDuration = 0.5f;
    float timer = 0.0f;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 rot;                    // only z turns, about the screen normal
    engine::Ref<engine::Transform> source;  // the last attacker shown

    void Awake() override;
    void Update() override;
    // A hit without a source has no direction to show, so it shows nothing.
    void Show(engine::Transform* enemyTransform);

    // Degrees about the screen normal from the camera's left and the direction to the source (both
    // flattened): 0 ahead, +90 left, -90 right, 180 behind.
    static float AngleTo(const engine::Vector3& toSource, const engine::Vector3& cameraLeft);
};

}  // namespace drennvale
