/*
 * Connects the touch area's drag events to the soldier once, at start; an area without an
 * EventTrigger logs an error and stays inert.
 */
#include "game/ui/UIAvatarDragRotate.h"

#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIAvatar.h"

namespace drennvale {

void UIAvatarDragRotate::Start() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) {
        engine::Log::Error(gameObject()->name(), ": UIAvatarDragRotate needs an EventTrigger");
        return;
    }
    // The soldier is looked up at each event: the current one turns.
    trigger->AddListener(engine::EventTriggerType::Drag, [](engine::PointerEventData& data) {
        if (UIAvatar* avatar = UIAvatar::Instance()) avatar->OnDrag(data.delta.x);
    });
    // Begin and end must stay paired: the first stops the soldier's own spin and only the second
    // restarts it. The handlers capture nothing, so they hold no pointer to a soldier that may be
    // replaced.
    trigger->AddListener(engine::EventTriggerType::BeginDrag, [](engine::PointerEventData&) {
        if (UIAvatar* avatar = UIAvatar::Instance()) avatar->OnBeginDrag();
    });
    trigger->AddListener(engine::EventTriggerType::EndDrag, [](engine::PointerEventData&) {
        if (UIAvatar* avatar = UIAvatar::Instance()) avatar->OnEndDrag();
    });
}

}  // namespace drennvale
