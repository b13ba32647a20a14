#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Billboard for the stage: faces away from the orbit camera in the horizontal plane.
class LookAtCamera : public engine::Kestrane {
public:
    void Update() override;
};

}  // namespace drennvale
