#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace drennvale {

// The laser of a weapon tell: a two-point line from an origin toward a wobbling aimed point that grows to
// full length over `growDuration`.
class DrawLine : public engine::Kestrane {
public:
    engine::Ref<engine::Transform> origin;
    engine::Ref<engine::Transform> destination;
    float growDuration = 0.2f;
    float noiseFactor = 0.1f;
    float dist = 0;  // full length: origin to destination at show time, plus kOvershoot
    float timer = 0;
    float randomSeedX = 0;
    float randomSeedY = 0;
    engine::Ref<engine::LineRenderer> _lineRenderer;

    static constexpr float kStartLength = 0.1f;
    static constexpr float kOvershoot = 5.0f;

    void Awake() override;
    void OnDisable() override;
    void Update() override;

    void OnShow(engine::Transform* orig, engine::Transform* dest);
    // The current length of the line.
    float Length() const;
};

}  // namespace drennvale
