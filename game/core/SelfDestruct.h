#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Destroys its object a fixed time after its first frame (0: never).
class SelfDestruct : public engine::Kestrane {
public:
    float selfdestruct_in = 4;  // seconds of game time

    void Start() override;
};

}  // namespace drennvale
