#include "engine/world/Engine.h"
#include "engine/world/Scene.h"
#include "game/core/utilities/Utils.h"

namespace drennvale::Utils {
namespace {

// -1 when there is nothing to ask (no engine, no active scene, or a scene made in code without an index).
int ActiveBuildIndex() {
    const engine::Engine* current = engine::Engine::TryCurrent();
    const engine::Scene* scene = current != nullptr ? current->activeScene() : nullptr;
    return scene != nullptr ? scene->buildIndex() : -1;
}

}  // namespace

bool InSplash() { return ActiveBuildIndex() == 0; }

bool InMenu() { return ActiveBuildIndex() == 1; }

bool InGame() { return ActiveBuildIndex() > 1; }

}  // namespace drennvale::Utils
