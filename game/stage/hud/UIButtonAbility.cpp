#include "game/stage/hud/UIButtonAbility.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/hud/UIHUDAbilityFeedback.h"
#include "game/stage/hud/UIPopupLevelUp.h"

namespace drennvale {

void UIButtonAbility::Awake() {
    btn = GetComponent<engine::Button>();
    levelupPopup = GetComponentInParent<UIPopupLevelUp>();
}

void UIButtonAbility::SetupAbility(std::shared_ptr<AbilityData> offered) {
    // The popup sets its buttons up when it is enabled, which may come before a button's own wake.
    if (!btn) btn = GetComponent<engine::Button>();
    ability = std::move(offered);
    if (engine::Image* image = icon.get()) image->SetSprite(engine::SpriteHandle{ability ? ability->icon : ""});
    if (engine::Text* label = text.get()) label->SetText(ability ? ability->abilityName : "");
    if (engine::Button* button = btn.get()) button->SetInteractable(ability != nullptr);
    setupTime = engine::Time::unscaledTime();
}

void UIButtonAbility::OnClickAbility() {
    if (!ability) return;
    if (engine::Time::unscaledTime() - setupTime < kTapGuard) return;
    // The popup closes first: game time and the HUD come back before the ability's effects.
    const std::shared_ptr<AbilityData> chosen = ability;
    if (UIPopupLevelUp* popup = levelupPopup.get()) popup->OnClickClose();
    if (AbilitiesManager* manager = AbilitiesManager::Instance()) manager->AddAbility(chosen);
    if (UIHUDAbilityFeedback* banner = UIHUDAbilityFeedback::Instance()) banner->OnShowNewAbility(*chosen);
}

}  // namespace drennvale
