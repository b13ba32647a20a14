#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/ui/Pivot.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// Base of the popup managers: the popups placed under its canvas (a list, not a stack).
class UIPopupManager : public engine::Kestrane {
public:
    std::vector<engine::Ref<UIPopup>> popupsList;

    // Collects the popups below it when none were listed in the scene.
    void Awake() override;

    // Shows the first listed popup of that type on top of the others; none (logged) when there is none.
    virtual UIPopup* ShowPopup(PopupType type);
    virtual bool IsShowing() const;
    virtual bool IsShowing(PopupType type) const;
    virtual void HideAllPopups();

    // What the canvas's tooltip bubble is asked to show: the text and title at a world anchor (none keeps
    // the bubble where it is), placed by the two pivots, for `time` seconds of real time.
    struct PopupMiniRequest {
        std::string text;
        std::optional<engine::Vector3> center;
        float time = 0;
        Pivot x = Pivot::center;
        Pivot y = Pivot::middle;
        bool fadeout = false;
        std::string titleStr;
        bool border = false;
        bool putOnTop = false;
        bool fitInScreen = false;
    };
    // Hands the request to the canvas's bubble; the bubble itself is not built yet, so the manager keeps
    // the last request for it.
    void ShowPopupMini(PopupMiniRequest request);
    const PopupMiniRequest& lastPopupMini() const { return m_PopupMini; }

private:
    PopupMiniRequest m_PopupMini;
};

}  // namespace drennvale
