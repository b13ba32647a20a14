#pragma once
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/ui/ScreenType.h"

namespace drennvale {

// One button of the bottom bar: opens its screen, and grows with a lifted icon and a caption while
// that screen is shown.
class UIBottomBarButton : public engine::Kestrane {
public:
    ScreenType screenType = ScreenType::None;
    engine::Ref<engine::Image> btnIcon;
    engine::Ref<engine::Text> btnText;
    // While active the button does nothing.
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 origPos;
    // The width captured when the button woke; 0 until known.
    float origWidth = 0;

    void Awake() override;
    void OnEnable() override;

    // The Equip button is locked while a loaded profile owns no items; every other button never is.
    void UpdateLockedStatus();
    void SetSelected(bool selected);
    // Bound to the button's click.
    void OnClickButton();
};

}  // namespace drennvale
