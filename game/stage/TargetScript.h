#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// A practice target: knocked down when hit.
class TargetScript : public engine::Kestrane {
public:
    bool isHit = false;  // set by whatever hits the target
    float minTime = 1;
    float maxTime = 2;
};

}  // namespace drennvale
