#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Destroys its object `ttl` seconds of game time after it was last enabled.
class DelayedDestroy : public engine::Kestrane {
public:
    float ttl = 6.5f;

    void OnEnable() override;
    void Update() override;

    float remaining() const { return m_Remaining; }

private:
    float m_Remaining = 0;
    bool m_Destroying = false;
};

}  // namespace drennvale
