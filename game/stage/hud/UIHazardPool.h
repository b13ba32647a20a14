#pragma once
#include "engine/math/Color.h"
#include "game/stage/hud/HazardType.h"
#include "game/stage/hud/UIHazard.h"
#include "game/stage/hud/UIPoolBase.h"

namespace engine {
class Transform;
}

namespace drennvale {

// The fixed pool of off-screen hazard markers.
class UIHazardPool : public UIPoolBase<UIHazard, UIHazardPool> {
public:
    float screenMargin = 45;  // pixels

    // None, with an error, when every marker is in use.
    UIHazard* Register(engine::Transform* hazardPivot, const engine::Color& color, HazardType hType);
    void DetachHazard(UIHazard* item);
    // Deregisters every marker without giving any back to the free list.
    void DetachAll();
};

}  // namespace drennvale
