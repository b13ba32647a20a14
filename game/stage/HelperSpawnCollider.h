#pragma once
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Component.h"

namespace drennvale {

// A cover or obstacle box of a stage: its position, rotation and scale (the box's size).
class HelperSpawnCollider : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    bool cover = false;

    // The palette's box as a wire mesh, in the player's colour for cover. Without a box mesh in the palette,
    // a wire box of the marker's size keeps the box visible.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
