#pragma once
#include "engine/core/ComponentRoster.h"
#include "engine/world/EngineSystem.h"

namespace engine {

class CameraShaker;
class TrailRenderer;

// After LateUpdate (frame phase 7): camera shakes are laid over the final poses, then trails record
// where their objects ended the frame. Only enabled components on active objects, in creation order.
class RenderStateSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::RenderState; }
    void Add(CameraShaker* shaker) { m_Shakers.Add(shaker); }
    void Add(TrailRenderer* trail) { m_Trails.Add(trail); }

    void OnEndOfFrame() override;
    void OnComponentDestroyed(Component* component) override;

private:
    ComponentRoster<CameraShaker> m_Shakers;
    ComponentRoster<TrailRenderer> m_Trails;
};

}  // namespace engine
