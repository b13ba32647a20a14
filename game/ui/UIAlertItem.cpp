/*
 * Joins the badge hub while enabled if it has flags to watch; with no flags it stays out of the
 * hub and just hides its badge.
 */
#include "game/ui/UIAlertItem.h"

namespace drennvale {

void UIAlertItem::OnEnable() {
    if (static_cast<int>(type) != 0)
        AlertManager::Instance()->Subscribe(this);
    else
        UpdateAlert(false);
}

void UIAlertItem::OnDisable() {
    if (static_cast<int>(type) == 0) return;
    if (AlertManager* hub = AlertManager::CachedInstance()) hub->Unsubscribe(this);
}

void UIAlertItem::UpdateAlert(bool value) {
    if (engine::GameObject* badge = alert.get(); badge && badge->activeSelf() != value) badge->SetActive(value);
}

}  // namespace drennvale
