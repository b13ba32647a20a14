#pragma once
#include <memory>

#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace drennvale {

class AbilityData;
class UIPopupLevelUp;

// One offered ability of the choice popup.
class UIButtonAbility : public engine::Kestrane {
public:
    // Taps this soon after the offer is shown are ignored: the finger that leveled up may still be down.
    static constexpr float kTapGuard = 0.5f;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;
    int btnId = 0;
    std::shared_ptr<AbilityData> ability;
    engine::Ref<UIPopupLevelUp> levelupPopup;
    engine::Ref<engine::Button> btn;
    float setupTime = 0;  // unscaled time of the last setup

    void Awake() override;
    // Shows the offered ability; an empty slot shows nothing and cannot be chosen.
    void SetupAbility(std::shared_ptr<AbilityData> offered);
    // Bound to the button: closes the popup, acquires the ability and announces it.
    void OnClickAbility();
};

}  // namespace drennvale
