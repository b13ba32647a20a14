#pragma once
#include "game/stage/HelperSpawnBase.h"

namespace drennvale {

// The player's start of a stage: its position and rotation.
class HelperSpawnPlayer : public HelperSpawnBase {
public:
    // The figure (when the palette has one), a line along the facing and five direction arrows.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
