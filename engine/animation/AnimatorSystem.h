#pragma once
#include "engine/core/ComponentRoster.h"
#include "engine/world/EngineSystem.h"

namespace engine {

class Animator;
class Animation;

// Frame phase 5: steps the world's animators, then the clip players, each in creation order; only
// enabled ones on active objects, never manual animators.
class AnimatorSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Animators; }
    void Add(Animator* animator) { m_Animators.Add(animator); }
    void Add(Animation* animation) { m_Animations.Add(animation); }

    void OnAnimate() override;
    void OnComponentDestroyed(Component* component) override;

private:
    ComponentRoster<Animator> m_Animators;
    ComponentRoster<Animation> m_Animations;
};

}  // namespace engine
