#pragma once
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace drennvale {

class UIAreaPath;

// The first result popup of a run with a profile: how far the player got through the chapter. Game
// time stops; a tap closes it once the walk is over, and the reached-stage popup follows.
class UIPopupAreaProgress : public UIPopup {
public:
    engine::Ref<UIAreaPath> path;
    engine::Ref<engine::Text> areaText;
    engine::Ref<engine::GameObject> tapToClose;
    engine::Ref<engine::Text> reachedStage;

    UIPopupAreaProgress() { popupType = PopupType::AreaProgress; }
    void OnEnable() override;
    void Update() override;

    bool CanClose() override;
    void OnClickClose() override;
};

}  // namespace drennvale
