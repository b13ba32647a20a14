#pragma once
#include "engine/render/PreviewDrawer.h"
#include "engine/world/Component.h"

namespace drennvale {

// A shooting target of a stage: its position and rotation.
class HelperSpawnTarget : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    // The palette's target, when it has one.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
