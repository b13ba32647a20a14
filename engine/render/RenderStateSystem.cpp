/*
 * Advances the camera shakers, then the trails, at the end of each frame, and takes a destroyed
 * component out of the roster it belongs to.
 */
#include "engine/render/RenderStateSystem.h"

#include "engine/render/CameraShaker.h"
#include "engine/render/TrailRenderer.h"
#include "engine/world/Time.h"

namespace engine {

void RenderStateSystem::OnEndOfFrame() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    m_Shakers.ForEach([&](CameraShaker& shaker) {
        // Each shaker picks its clock: one on unscaled time can go on while the time scale is 0.
        if (shaker.isActiveAndEnabled()) shaker.Step(shaker.useUnscaledTime() ? unscaled : scaled);
    });
    const float now = Time::time();
    m_Trails.ForEach([&](TrailRenderer& trail) {
        if (trail.isActiveAndEnabled()) trail.Step(now);
    });
}

void RenderStateSystem::OnComponentDestroyed(Component* component) {
    if (auto* shaker = dynamic_cast<CameraShaker*>(component)) m_Shakers.Remove(shaker);
    if (auto* trail = dynamic_cast<TrailRenderer*>(component)) m_Trails.Remove(trail);
}

}  // namespace engine
