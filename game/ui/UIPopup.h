#pragma once
#include <functional>

#include "engine/world/Component.h"
#include "game/ui/PopupType.h"

namespace drennvale {

// Base of every popup, in the menu and in a stage.
class UIPopup : public engine::Kestrane {
public:
    PopupType popupType = PopupType::None;
    // Runs once, when the popup is next closed.
    std::function<void()> OnCloseCallback;

    virtual bool CanClose() { return true; }
    // Hides the popup, then runs and clears its close callback.
    virtual void OnClickClose();
};

}  // namespace drennvale
