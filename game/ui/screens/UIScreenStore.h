#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/ui/UIScreen.h"
#include "game/ui/screens/UIStoreCrateButton.h"
#include "game/ui/screens/UIStoreSCButton.h"

namespace engine {
class GameObject;
}

namespace drennvale {

// The store: the two crate offers and the soft-currency packs, in one vertical scroll view with the
// packs at its bottom end. Showing it refreshes the packs and the crates' unlock.
class UIScreenStore : public UIScreen {
public:
    UIScreenStore() { screenType = ScreenType::Store; }

    std::vector<engine::Ref<UIStoreCrateButton>> crateButtons;
    std::vector<engine::Ref<UIStoreSCButton>> scButtons;
    // Shown only while crates are unlocked for the player.
    std::vector<engine::Ref<engine::GameObject>> cratesDisabled;

    void OnEnable() override;
    // Recomputes every crate offer, in list order (after a successful opening).
    void UpdateCrates();
};

}  // namespace drennvale
