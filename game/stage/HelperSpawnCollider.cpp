/*
 * Draws a box marker as the palette's wire mesh or, without one, as a wire cube.
 */
#include "game/stage/HelperSpawnCollider.h"

#include "engine/world/Transform.h"
#include "game/stage/HelperManager.h"

namespace drennvale {

void HelperSpawnCollider::OnDrawSelected(engine::PreviewDrawer& drawer) {
    const HelperManager& palette = *HelperManager::Instance();
    const engine::Transform& t = *transform();
    drawer.SetColor(cover ? palette.colorPlayer : palette.colorCollider);
    // The cube call takes no rotation, so a turned box shows unturned in this fallback.
    if (palette.meshCollider.empty())
        drawer.DrawWireCube(t.position(), t.lossyScale());
    else
        drawer.DrawWireMesh(palette.meshCollider, 0, t.position(), t.rotation(), t.localScale());
}

}  // namespace drennvale
