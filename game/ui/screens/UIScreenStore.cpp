#include "game/ui/screens/UIScreenStore.h"

#include <algorithm>

#include "engine/world/GameObject.h"
#include "game/data/Catalog.h"
#include "game/data/PlayerProfile.h"

namespace drennvale {

void UIScreenStore::OnEnable() {
    const std::vector<Catalog::CurrencyPack> packs = Catalog::GetUserSCPack();
    const size_t shown = std::min({packs.size(), scButtons.size(), Catalog::scPacks.size()});
    for (size_t i = 0; i < shown; ++i)
        if (UIStoreSCButton* button = scButtons[i].get()) button->Setup(packs[i], Catalog::scPacks[i].amount);
    const bool unlocked = PlayerProfile::AreCrateUnlocked();
    for (const auto& object : cratesDisabled)
        if (engine::GameObject* o = object.get()) o->SetActive(unlocked);
}

void UIScreenStore::UpdateCrates() {
    for (const auto& button : crateButtons)
        if (UIStoreCrateButton* b = button.get()) b->UpdateInfo();
}

}  // namespace drennvale
