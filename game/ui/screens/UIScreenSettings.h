#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/ui/UIScreen.h"
#include "game/ui/screens/UISettingsButton.h"

namespace drennvale {

// The column of on/off switches: music, sound effects, high quality, notifications.
class UIScreenSettings : public UIScreen {
public:
    std::vector<engine::Ref<UISettingsButton>> buttons;

    UIScreenSettings() { screenType = ScreenType::Settings; }
};

}  // namespace drennvale
