#pragma once
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace drennvale {

// On each wearable item's model: the pose the model takes on its pivot.
class AvatarCustomizationPart : public engine::Kestrane {
public:
    engine::Vector3 localPosition;
    engine::Vector3 localRotation;  // Euler degrees
    engine::Vector3 localScale = engine::Vector3::one;

    // Worn models draw after the character's opaque body.
    void Awake() override;
    void UpdateTransform();
};

}  // namespace drennvale
