#include "game/stage/HelperSpawnBarrel.h"

#include "engine/world/Transform.h"
#include "game/data/AssetManager.h"
#include "game/stage/Game.h"
#include "game/stage/HelperManager.h"

namespace drennvale {

void HelperSpawnBarrel::OnDrawSelected(engine::PreviewDrawer& drawer) {
    const HelperManager& palette = *HelperManager::Instance();
    const engine::Transform& t = *transform();
    drawer.SetColor(palette.colorBarrel);
    if (!palette.meshBarrel.empty())
        drawer.DrawMesh(palette.meshBarrel, 0, t.position(), t.rotation(), engine::Vector3::one * 2.0f);
    // Outside a run there is no run state to create: the stored tuning gives the radius.
    Game* game = Game::Current();
    const float radius = game ? game->Data().barrelRadius : AssetManager::Instance()->gameData->barrelRadius;
    drawer.DrawWireSphere(t.position(), radius);
}

}  // namespace drennvale
