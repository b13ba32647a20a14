#pragma once
#include "engine/world/GameObject.h"
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// Base of the cover signs: each is reachable through its Instance and hides itself before its first
// frame; nothing in the run shows them.
template <class T>
class UISignCoverBase : public SceneInstance<T> {
public:
    void Start() override { this->gameObject()->SetActive(false); }
};

}  // namespace drennvale
