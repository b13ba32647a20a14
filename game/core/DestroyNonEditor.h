#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Marks an object that exists only while editing: it is destroyed the moment it wakes.
class DestroyNonEditor : public engine::Kestrane {
public:
    void Awake() override;
};

}  // namespace drennvale
