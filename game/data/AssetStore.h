#pragma once
#include <memory>

#include "game/data/AssetManager.h"

namespace drennvale {

// The definition store as the data model reaches it: the installed store when tests or tools installed
// one, otherwise the scene's service (AssetManager::Instance); without an engine, a store of its own
// loaded on first use.
class AssetStore {
public:
    static AssetManager& Get();
    static void Install(std::shared_ptr<AssetManager> store);
    // Drops the installed (or engine-less) store.
    static void Reset();
};

}  // namespace drennvale
