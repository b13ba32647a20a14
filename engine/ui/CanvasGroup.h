#pragma once
#include "engine/world/Component.h"

namespace engine {

class GameObject;

// Fades, disables and lets pointer hits through a whole subtree of interface elements.
class CanvasGroup : public Behaviour {
public:
    float alpha() const { return m_Alpha; }
    void SetAlpha(float value);
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool value) { m_Interactable = value; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool value) { m_BlocksRaycasts = value; }
    // Groups above this one stop applying below it.
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { m_IgnoreParentGroups = value; }

    // The combined effect of the enabled groups on `object` and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace engine
