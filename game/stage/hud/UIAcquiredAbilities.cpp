/*
 * Fills a fixed set of child items from the run's abilities whenever the panel is enabled, then
 * starts their scale-ins one by one. Awake collects the items, OnEnable starts the routine that
 * does the rest, and OnDisable stops it midway if needed.
 */
#include "game/stage/hud/UIAcquiredAbilities.h"

#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "game/stage/AbilitiesManager.h"
#include "game/stage/hud/UIAcquiredAbility.h"

namespace drennvale {

void UIAcquiredAbilities::Awake() {
    items.clear();
    for (UIAcquiredAbility* item : GetComponentsInChildren<UIAcquiredAbility>(true)) items.emplace_back(item);
}

void UIAcquiredAbilities::OnEnable() { StartRoutine(ShowAbilities()); }

void UIAcquiredAbilities::OnDisable() { StopAllRoutines(); }

engine::Routine UIAcquiredAbilities::ShowAbilities() {
    // Items left on from an earlier opening are switched off first, so none shows an old ability.
    for (const auto& item : items)
        if (UIAcquiredAbility* live = item.get()) live->gameObject()->SetActive(false);
    const AbilitiesManager* manager = AbilitiesManager::Instance();
    const AbilitiesManager::AbilityList acquired =
        manager ? manager->GetAcquiredAbilites() : AbilitiesManager::AbilityList{};
    // Abilities beyond the panel's items are not shown.
    const size_t count = acquired.size() < items.size() ? acquired.size() : items.size();
    for (size_t j = 0; j < count; ++j) {
        UIAcquiredAbility* item = items[j].get();
        if (!item || !acquired[j]) continue;
        if (engine::Image* image = item->img.get()) image->SetSprite(engine::SpriteHandle{acquired[j]->icon});
        item->abilityName = acquired[j]->abilityName;
        item->abilityDesc = acquired[j]->description;
        // The item's own OnEnable hides its image, so every item can be activated here and still
        // appear only at its turn below.
        item->gameObject()->SetActive(true);
    }
    for (size_t i = 0; i < count; ++i) {
        if (UIAcquiredAbility* item = items[i].get()) item->StartScaleIn(waitBetweenAbilities);
        co_await engine::RealSeconds(waitBetweenAbilities);
    }
}

}  // namespace drennvale
