#pragma once
#include "engine/world/Object.h"
#include "game/ui/UIScreen.h"

namespace drennvale {

class UIEquipGearButton;

// The fusion screen. So far only what its item buttons call: the click of a button it owns.
class UIScreenFuse : public UIScreen {
public:
    UIScreenFuse() { screenType = ScreenType::Fuse; }

    static UIScreenFuse* Instance() { return s_Instance.get(); }

    void Awake() override { s_Instance = this; }

    // A click on one of the screen's own item buttons.
    void OnEquipToggleItem(UIEquipGearButton* item);

private:
    static inline engine::Ref<UIScreenFuse> s_Instance;
};

}  // namespace drennvale
