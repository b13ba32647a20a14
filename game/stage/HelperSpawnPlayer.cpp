/*
 * Draws the player start from the marker's transform, in one colour set at the beginning: the
 * figure, then a line along the facing, then the arrows.
 */
#include "game/stage/HelperSpawnPlayer.h"

#include "engine/math/Quaternion.h"
#include "engine/world/Transform.h"
#include "game/stage/HelperManager.h"

namespace drennvale {

using engine::Quaternion;
using engine::Vector3;

void HelperSpawnPlayer::OnDrawSelected(engine::PreviewDrawer& drawer) {
    const HelperManager& palette = *HelperManager::Instance();
    const engine::Transform& t = *transform();
    const Vector3 position = t.position();
    const Vector3 forward = t.forward();

    drawer.SetColor(palette.colorPlayer);
    // sizePlayer both scales the figure and sets how far it is raised: the default 3 lifts it by
    // 0.6.
    if (!palette.meshPlayer.empty())
        drawer.DrawMesh(palette.meshPlayer, engine::PreviewDrawer::kAllSubMeshes,
                        position + Vector3::up * (palette.sizePlayer * 0.2f), Quaternion::LookRotation(forward),
                        Vector3::one * palette.sizePlayer);
    drawer.DrawLine(position, position + forward * 3.0f);
    // Only the arrows depend on this mesh; anything drawn regardless of it has to come before this
    // return.
    if (palette.meshArrow.empty()) return;
    // The arrow mesh points along its own up axis: tip it forward to lie along the facing.
    const Quaternion arrowRotation = Quaternion::LookRotation(forward, t.up()) * Quaternion::Euler(90, 0, 0);
    // The arrows stand 1 to 5 units ahead, so the last two lie beyond the end of the 3-unit line.
    for (int i = 1; i <= 5; ++i)
        drawer.DrawMesh(palette.meshArrow, engine::PreviewDrawer::kAllSubMeshes,
                        position + forward * static_cast<float>(i), arrowRotation, Vector3::one * palette.sizeArrow);
}

}  // namespace drennvale
