#pragma once
#include "game/ui/UIScreen.h"

namespace drennvale {

// The store screen. For now it holds no offers; the crate offers and the soft-currency packs come with
// the store.
class UIScreenStore : public UIScreen {
public:
    UIScreenStore() { screenType = ScreenType::Store; }

    // Recomputes every crate offer (after a successful opening).
    void UpdateCrates();
};

}  // namespace drennvale
