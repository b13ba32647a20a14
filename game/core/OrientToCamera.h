#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Turns its object towards the stage's current camera each time it is enabled.
class OrientToCamera : public engine::Kestrane {
public:
    void OnEnable() override;
};

}  // namespace drennvale
