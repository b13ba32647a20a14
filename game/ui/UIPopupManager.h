#pragma once
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/ui/PopupType.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// Base of the popup managers: the popups placed under its canvas (a list, not a stack).
class UIPopupManager : public engine::Kestrane {
public:
    std::vector<engine::Ref<UIPopup>> popupsList;

    // Collects the popups below it when none were listed in the scene.
    void Awake() override;
    // The back key: closes the top popup that may close, or pauses a stage without a popup.
    void Update() override;

    // The menu's manager never pauses a stage.
    virtual bool IsMenu() const { return false; }

    // Shows the first listed popup of that type on top of the others; none (logged) when there is none.
    virtual UIPopup* ShowPopup(PopupType type);
    virtual bool IsShowing() const;
    virtual bool IsShowing(PopupType type) const;
    virtual void HideAllPopups();
};

}  // namespace drennvale
