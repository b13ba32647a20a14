#pragma once
#include "engine/math/Color.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/stage/hud/HazardType.h"

namespace engine {
class Transform;
}

namespace drennvale {

class UIHazard;

// A world object that can threaten the player: while enabled it holds an off-screen hazard marker.
class UIHazardObject : public engine::Kestrane {
public:
    HazardType hazardType = HazardType::Arrow;
    engine::Color hazardColor = engine::Color::red;
    // Followed instead of the object's own transform when set.
    engine::Ref<engine::Transform> hazardPivot;
    engine::Ref<UIHazard> uiHazard;

    void OnEnable() override;
    void OnDisable() override { DetachUIHazard(); }

    void AttachUIHazard();
    // Gives the held marker back, when one is held.
    void DetachUIHazard();
    bool HoldsMarker() const { return static_cast<bool>(uiHazard); }
};

}  // namespace drennvale
