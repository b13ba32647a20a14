/*
 * Keeps a flagged marker subscribed to the CTA manager while it is enabled, and toggles its
 * container when UpdateCTA is called. A marker without flags never subscribes and is hidden on
 * enable. For a bottom-bar marker the open screen can veto the request.
 */
#include "game/ui/UITutorialCTA.h"

#include "game/ui/UIScreenManager.h"

namespace drennvale {

void UITutorialCTA::OnEnable() {
    if (static_cast<int>(type) != 0)
        CTAManager::Instance()->Subscribe(this);
    else
        UpdateCTA(false);
}

void UITutorialCTA::OnDisable() {
    if (static_cast<int>(type) == 0) return;
    // Uses CachedInstance with a null check, so a marker can be disabled when there is no manager.
    if (CTAManager* hub = CTAManager::CachedInstance()) hub->Unsubscribe(this);
}

void UITutorialCTA::UpdateCTA(bool cta) {
    const bool show = cta && BottomBarCheck();
    if (engine::GameObject* marker = container.get(); marker && marker->activeSelf() != show) marker->SetActive(show);
}

bool UITutorialCTA::BottomBarCheck() const {
    if (!IsBottomBar()) return true;
    const UIScreenManager* screens = UIScreenManager::Instance();
    const ScreenType open = screens ? screens->GetActiveScreen() : ScreenType::None;
    struct Lead {
        CTAType flag;
        ScreenType screen;
    };
    static constexpr Lead kLeads[] = {{CTAType::upgrade, ScreenType::Skills},
                                      {CTAType::silver_crate, ScreenType::Store},
                                      {CTAType::golden_crate, ScreenType::Store},
                                      {CTAType::battle, ScreenType::Maps},
                                      {CTAType::inventory, ScreenType::Equip}};
    // A bottom-bar marker with the battle flag stays hidden while Maps is open. With several of
    // these flags, one matching screen is enough to hide it.
    for (const Lead& lead : kLeads)
        if (HasAll(type, lead.flag) && open == lead.screen) return false;
    return true;
}

}  // namespace drennvale
