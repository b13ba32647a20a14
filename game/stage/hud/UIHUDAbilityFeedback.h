#pragma once
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

class AbilityData;

// The short banner announcing the ability just chosen.
class UIHUDAbilityFeedback : public SceneInstance<UIHUDAbilityFeedback> {
public:
    static constexpr float kShowTime = 3.0f;

    engine::Ref<engine::Text> abilityName;
    engine::Ref<engine::Text> abilityDesc;

    static const engine::MethodTable<UIHUDAbilityFeedback>& Methods();

    // Wakes hidden.
    void Awake() override;
    // Shows the ability's title in upper case and its description for kShowTime seconds of game time.
    void OnShowNewAbility(const AbilityData& ability);
    // Called by name (also by an animation event).
    void OnHide();
};

}  // namespace drennvale
