#pragma once
#include "engine/math/Color.h"
#include "engine/world/Object.h"
#include "game/stage/hud/HazardType.h"
#include "game/stage/hud/UIPoolItem.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

namespace drennvale {

namespace Utils {
class SimpleScale;
}

// An off-screen hazard marker: an arrow or a caution sign at the screen's edge pointing at a threat out
// of view; hidden while the threat is in view.
class UIHazard : public UIPoolItem {
public:
    engine::Ref<engine::Image> img;
    HazardType hazardType = HazardType::None;
    engine::Ref<Utils::SimpleScale> simpleScale;  // pulses the caution sign
    engine::Ref<engine::Transform> hazardTransform;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void LateUpdate() override;

    void Register(engine::Transform* followed, const engine::Color& color, HazardType hType);
    void Deregister();

    // Pixels kept from the screen's edges (from the hazard pool).
    static float Margin();
};

}  // namespace drennvale
