#pragma once
#include "engine/world/GameObject.h"

namespace drennvale {

// The component on every pooled object: it is in use exactly while its own object is active.
class PoolItem : public engine::Kestrane {
public:
    // The object's own active flag (not its parents').
    bool Active() const { return gameObject()->activeSelf(); }
    void SetActive(bool value) {
        if (Active() != value) gameObject()->SetActive(value);
    }
};

}  // namespace drennvale
