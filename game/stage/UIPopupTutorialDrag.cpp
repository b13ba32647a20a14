/*
 * Adds up pointer movement until it reaches dragNeeded, then records the drag step as done and
 * asks for the fire step. Awake connects the trigger events, while OnEnable and OnDisable switch
 * the HUD and the static active flag as a pair, so both are restored however the popup is hidden.
 */
#include "game/stage/UIPopupTutorialDrag.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/world/GameObject.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/stage/UIPopupManagerGame.h"
#include "game/stage/hud/UIHUD.h"

namespace drennvale {

void UIPopupTutorialDrag::Awake() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = gameObject()->AddComponent<engine::EventTrigger>();
    // The listeners hold a Ref and check it on each event, so an event after the popup's
    // destruction does nothing.
    const engine::Ref<UIPopupTutorialDrag> self(this);
    trigger->AddListener(engine::EventTriggerType::Drag, [self](engine::PointerEventData& data) {
        if (UIPopupTutorialDrag* popup = self.get()) popup->OnDragDelegate(data.delta);
    });
    trigger->AddListener(engine::EventTriggerType::BeginDrag, [self](engine::PointerEventData&) {
        if (UIPopupTutorialDrag* popup = self.get()) popup->OnBeginDragDelegate();
    });
    trigger->AddListener(engine::EventTriggerType::EndDrag, [self](engine::PointerEventData&) {
        if (UIPopupTutorialDrag* popup = self.get()) popup->OnEndDragDelegate();
    });
}

void UIPopupTutorialDrag::OnEnable() {
    m_DragTotal = 0;
    if (UIHUD* hud = UIHUD::Instance()) hud->gameObject()->SetActive(false);
    active = true;
}

void UIPopupTutorialDrag::OnDisable() {
    if (UIHUD* hud = UIHUD::Instance()) hud->gameObject()->SetActive(true);
    active = false;
}

void UIPopupTutorialDrag::OnDragDelegate(engine::Vector2 delta) {
    // Both axes count without sign, so moving back and forth adds up: a delta of (30, -40) adds
    // 70.
    m_DragTotal += std::fabs(delta.x) + std::fabs(delta.y);
    // The active check keeps drag events that arrive after completion from saving and opening the
    // next popup again.
    if (dragNeeded > m_DragTotal || !gameObject()->activeInHierarchy()) return;
    engine::Log::Info("completed drag tutorial!");
    // Hidden before the next popup is requested, so OnDisable has already brought the HUD back by
    // then.
    gameObject()->SetActive(false);
    PrefsWrapper::SetInt(PrefKeys::tutorialDrag, 1);
    PrefsWrapper::Save();
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::TutorialFire);
}

}  // namespace drennvale
