/*
 * Combines the canvas groups found on an object and its ancestors into one alpha, one interaction
 * flag and one raycast flag. The three queries share one upward walk and differ in the visitor
 * they pass: alpha multiplies through, while the flags end the walk at the first group that
 * refuses.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/world/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) { m_Alpha = Mathf::Clamp01(value); }

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; stops early when
// `visit` returns false.
template <class Visit>
void ForEachGroup(const GameObject* object, Visit visit) {
    // A null object visits nothing, so the queries return their starting values: alpha 1 and
    // allowed.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Takes effect after the inner loop, so other groups on the same object still apply.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Groups of 0.5 and 0.5 give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment doubles as the return value, so the first false is kept and stops the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

}  // namespace engine
