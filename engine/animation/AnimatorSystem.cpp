/*
 * Gives every animator in a pass the same pair of frame deltas, read once up front, and lets each
 * one's update mode pick between them; clip players follow scaled time only.
 */
#include "engine/animation/AnimatorSystem.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/world/Time.h"

namespace engine {

void AnimatorSystem::OnAnimate() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    m_Animators.ForEach([&](Animator& animator) {
        if (animator.manual() || !animator.isActiveAndEnabled()) return;
        animator.Update(animator.updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });
    m_Animations.ForEach([&](Animation& animation) {
        if (animation.isActiveAndEnabled()) animation.Step(scaled);
    });
}

// Receives components of other types too, so the casts pick out the two kinds with a roster and
// the rest pass through untouched.
void AnimatorSystem::OnComponentDestroyed(Component* component) {
    if (auto* animator = dynamic_cast<Animator*>(component)) m_Animators.Remove(animator);
    if (auto* animation = dynamic_cast<Animation*>(component)) m_Animations.Remove(animation);
}

}  // namespace engine
