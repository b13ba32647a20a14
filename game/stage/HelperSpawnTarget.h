#pragma once
#include "engine/world/Component.h"
#include "engine/render/PreviewDrawer.h"

namespace drennvale {

// A shooting target of a stage: its position and rotation.
class HelperSpawnTarget : public engine::Kestrane, public engine::DrawsSelectedPreview {
public:
    // The palette's target, when it has one.
    void OnDrawSelected(engine::PreviewDrawer& drawer) override;
};

}  // namespace drennvale
