#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Keeps a panel inside the safe area and no wider than maxWidth, centred, from its first frame.
class UIWidthLimit : public engine::Kestrane {
public:
    int maxWidth = 510;

    void Start() override;
};

}  // namespace drennvale
