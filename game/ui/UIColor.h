#pragma once
#include "engine/ui/Graphic.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/ui/ColorType.h"

namespace drennvale {

// Paints the graphic on its object from the game's palette when it wakes.
class UIColor : public engine::Kestrane {
public:
    ColorType colorType = ColorType::None;
    engine::Ref<engine::Graphic> gfx;

    void Awake() override;
};

}  // namespace drennvale
