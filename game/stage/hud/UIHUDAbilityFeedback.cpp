/*
 * Shows a banner for a newly chosen ability and hides it again with a delayed call.
 * OnShowNewAbility activates the object, fills the texts and schedules OnHide, which deactivates
 * it.
 */
#include "game/stage/hud/UIHUDAbilityFeedback.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/stage/AbilityData.h"

namespace drennvale {

// The key must match the name given to Invoke and CancelInvoke.
const engine::MethodTable<UIHUDAbilityFeedback>& UIHUDAbilityFeedback::Methods() {
    static const engine::MethodTable<UIHUDAbilityFeedback> table{{"OnHide", &UIHUDAbilityFeedback::OnHide}};
    return table;
}

void UIHUDAbilityFeedback::Awake() {
    SceneInstance::Awake();
    OnHide();
}

void UIHUDAbilityFeedback::OnShowNewAbility(const AbilityData& ability) {
    gameObject()->SetActive(true);
    std::string title = ability.abilityName;
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (engine::Text* name = abilityName.get()) name->SetText(std::move(title));
    if (engine::Text* desc = abilityDesc.get()) desc->SetText(ability.description);
    // A banner shown again lasts its full time.
    CancelInvoke("OnHide");
    Invoke("OnHide", kShowTime);
}

void UIHUDAbilityFeedback::OnHide() { gameObject()->SetActive(false); }

}  // namespace drennvale
