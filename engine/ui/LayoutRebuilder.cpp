/*
 * Forwards an immediate layout request to the canvas update system, creating no state here.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/CanvasUpdateSystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    CanvasUpdateSystem::Get().RebuildLayout(root);
}

}  // namespace engine
