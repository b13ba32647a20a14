#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Gives a 3D audio source placed in a scene the same distance behaviour as the pooled 3D sources.
class Sfx3DSetup : public engine::Kestrane {
public:
    void Start() override;
};

}  // namespace drennvale
