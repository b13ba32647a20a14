/*
 * Keeps one store in a static slot that is consulted first, so a store loaded without an engine
 * also outranks the scene's service until Reset. References from Get must not outlive their store.
 */
#include "game/data/AssetStore.h"

#include <utility>

#include "engine/world/Engine.h"

namespace drennvale {
namespace {
std::shared_ptr<AssetManager>& Slot() {
    static std::shared_ptr<AssetManager> store;
    return store;
}
}  // namespace

AssetManager& AssetStore::Get() {
    if (Slot()) return *Slot();
    if (engine::Engine::TryCurrent()) return *AssetManager::Instance();
    auto store = std::make_shared<AssetManager>();
    store->Load();
    Slot() = store;
    return *store;
}

void AssetStore::Install(std::shared_ptr<AssetManager> store) { Slot() = std::move(store); }

void AssetStore::Reset() { Slot().reset(); }

}  // namespace drennvale
