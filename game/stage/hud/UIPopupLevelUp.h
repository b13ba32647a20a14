#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

class UIButtonAbility;

// The ability choice: three abilities drawn by weight, game time stopped while it is open. It closes only
// through a choice, never by the back key.
class UIPopupLevelUp : public UIPopup {
public:
    std::vector<engine::Ref<UIButtonAbility>> btns;

    bool CanClose() override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace drennvale
