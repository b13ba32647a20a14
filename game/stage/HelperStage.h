#pragma once
#include "engine/physics/Bounds.h"
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Component.h"

namespace drennvale {

// One stage layout: the markers below this object.
class HelperStage : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    // The box the stage occupies: the player start, every route point with its attack position and every box
    // marker, its size clamped to 4..50 across and 4..10 high. Barrels and targets do not count. A stage with
    // no markers that count is a (4, 4, 4) box at the stage object.
    engine::Bounds GetBounds() const;

    // The bounds as a wire box.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
