#pragma once
#include <functional>

#include "engine/world/Component.h"
#include "game/ui/PopupType.h"

namespace drennvale {

// Base of every popup, in the menu and in a stage. Placed once in its scene, inactive until shown.
class UIPopup : public engine::Kestrane {
public:
    PopupType popupType = PopupType::None;
    // Runs once, at the popup's next close; a hide by the manager neither runs nor keeps it.
    std::function<void()> OnCloseCallback;

    // Whether the back key may close the popup now.
    virtual bool CanClose() { return true; }
    // Close sound, hidden, then the close callback runs and is cleared.
    virtual void OnClickClose();

    // A one-shot step that runs whenever the popup goes away, closed or hidden with the others
    // (the menu shown for this popup alone goes back behind the stage).
    void SetOnGone(std::function<void()> onGone) { m_OnGone = std::move(onGone); }
    // Hidden by the manager: no sound and no close callback; a pending close callback is dropped.
    void HideByManager();

private:
    void RunOnGone();

    std::function<void()> m_OnGone;
};

}  // namespace drennvale
