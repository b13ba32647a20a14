/*
 * Ties the ability choice to the popup's own activation: OnEnable fills the buttons, stops game
 * time and hides the HUD, and OnDisable starts time and shows the HUD again.
 */
#include "game/stage/hud/UIPopupLevelUp.h"

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/hud/UIButtonAbility.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupLevelUp::OnEnable() {
    btns.clear();
    for (UIButtonAbility* button : GetComponentsInChildren<UIButtonAbility>(true)) btns.emplace_back(button);
    // Without a manager the offer holds no ability, which ends in the skip below.
    AbilitiesManager::Offer offer{};
    if (const AbilitiesManager* manager = AbilitiesManager::Instance()) offer = manager->GetRandomAbility();
    // Buttons beyond the offer are set up with null rather than left with the ability of an
    // earlier opening.
    for (size_t i = 0; i < btns.size(); ++i)
        if (UIButtonAbility* button = btns[i].get()) button->SetupAbility(i < offer.size() ? offer[i] : nullptr);
    bool offered = false;
    for (const auto& slot : offer) offered = offered || slot != nullptr;
    if (!offered) {
        // Nothing to choose from would leave the game stopped behind a popup that cannot close.
        engine::Log::Error("UIPopupLevelUp> no ability to offer; the choice is skipped");
        gameObject()->SetActive(false);
        return;
    }
    // Time stops and the HUD goes only after the offer proved to hold a choice.
    engine::Time::SetTimeScale(0);
    if (UIHUD* hud = UIHUD::Instance()) hud->gameObject()->SetActive(false);
}

void UIPopupLevelUp::OnDisable() {
    engine::Time::SetTimeScale(1);
    if (UIHUD* hud = UIHUD::Instance()) hud->gameObject()->SetActive(true);
}

}  // namespace drennvale
