#pragma once
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Component.h"

namespace drennvale {

// An explosive barrel of a stage: its position and rotation.
class HelperSpawnBarrel : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    // The palette's barrel (when it has one) and a wire sphere of the run's barrel blast radius.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
