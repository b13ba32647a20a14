#pragma once
#include <string>

#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Image;
}

namespace drennvale {

// One item of the acquired-abilities panel: scales in on real time and explains itself when tapped.
class UIAcquiredAbility : public engine::Kestrane {
public:
    static constexpr float kTooltipTime = 2.0f;
    static constexpr float kTooltipOffset = 40.0f;  // pixels below the item

    engine::Ref<engine::Image> img;
    std::string abilityName;
    std::string abilityDesc;
    bool doScaleIn = false;
    float lerpTime = 0;
    float timer = 0;

    // Enabled hidden, waiting for its scale-in.
    void OnEnable() override;
    void Update() override;

    void StartScaleIn(float time);
    // Bound to the item's button: the tooltip with the ability's title and description.
    void OnClickAbility();
};

}  // namespace drennvale
