#pragma once
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/ui/ScreenType.h"
#include "game/ui/UIBottomBarButton.h"

namespace drennvale {

// The menu's bottom navigation bar: which screen is shown, and the buttons that switch between them.
// It is visible exactly while the shown screen has a button.
class UIBottomBar : public SceneInstance<UIBottomBar> {
public:
    float selectedWidthFactor = 1.7f;
    float selectedIconOffset = 25;
    float selectedIconScale = 1.15f;
    std::vector<engine::Ref<UIBottomBarButton>> buttonsList;
    engine::Ref<engine::HorizontalLayoutGroup> hLayoutGroup;

    void Awake() override;

    // Selects the button of that screen, or hides the bar when the screen has none.
    void OnSetSelectedButton(ScreenType sType);
    UIBottomBarButton* GetButton(ScreenType sType) const;
};

}  // namespace drennvale
