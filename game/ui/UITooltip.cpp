/*
 * Enabling schedules ShowTooltip by name, disabling cancels it, and when it fires the fields are
 * packed into a request for the popup manager.
 */
#include "game/ui/UITooltip.h"

#include "engine/world/Transform.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIPopupMini.h"

namespace drennvale {

const engine::MethodTable<UITooltip>& UITooltip::Methods() {
    // The key must match the string given to Invoke in OnEnable.
    static const engine::MethodTable<UITooltip> table{{"ShowTooltip", &UITooltip::ShowTooltip}};
    return table;
}

void UITooltip::OnEnable() { Invoke("ShowTooltip", delay); }

void UITooltip::OnDisable() { CancelInvoke(); }

void UITooltip::ShowTooltip() {
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    if (!popups) return;
    PopupMiniRequest request;
    request.text = text;
    // Read when the delay ends, so the bubble follows an object that moved meanwhile.
    request.center = transform()->position();
    request.time = duration;
    request.x = hPivot;
    request.y = vPivot;
    request.fadeout = true;
    popups->ShowPopupMini(request);
}

}  // namespace drennvale
