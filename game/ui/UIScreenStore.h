#pragma once
#include "game/ui/UIScreen.h"

namespace drennvale {

// The store screen. For now it counts the requests to refresh its crate offers; the offers come with
// the store.
class UIScreenStore : public UIScreen {
public:
    UIScreenStore() { screenType = ScreenType::Store; }

    // Refreshes every crate offer.
    void UpdateCrates() { ++updateCratesCount; }

    int updateCratesCount = 0;
};

}  // namespace drennvale
