/*
 * Draws a target marker as the palette's mesh at the marker's position and rotation, with a fixed
 * scale of 1.5 whatever the marker's own scale.
 */
#include "game/stage/HelperSpawnTarget.h"

#include "engine/world/Transform.h"
#include "game/stage/HelperManager.h"

namespace drennvale {

void HelperSpawnTarget::OnDrawSelected(engine::PreviewDrawer& drawer) {
    const HelperManager& palette = *HelperManager::Instance();
    const engine::Transform& t = *transform();
    drawer.SetColor(palette.colorTarget);
    if (!palette.meshTarget.empty())
        drawer.DrawMesh(palette.meshTarget, 0, t.position(), t.rotation(), engine::Vector3::one * 1.5f);
}

}  // namespace drennvale
