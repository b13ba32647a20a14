#pragma once
#include "engine/world/Component.h"
#include "game/ui/ScreenType.h"

namespace drennvale {

// Base of every menu screen; shown and hidden by activating its object.
class UIScreen : public engine::Kestrane {
public:
    ScreenType screenType = ScreenType::None;
};

}  // namespace drennvale
