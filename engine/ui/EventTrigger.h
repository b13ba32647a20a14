/*
 * Turns the six pointer callbacks into listener lists that other code can fill while the program
 * runs. Each handler override passes its own event type to Fire, which finds the matching list
 * through Get and invokes it. The event data travels by reference the whole way, so a change made
 * by a listener reaches the code that sent the event.
 */
#pragma once
#include <array>
#include <cstddef>
#include <utility>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "engine/world/Component.h"

namespace engine {

// The values index m_Callbacks directly, so they must run from 0 without gaps: PointerDown is slot
// 0, EndDrag is slot 5.
enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

// Binds pointer events on its object to listeners (the scene wires a widget's press and release).
class EventTrigger : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Callback = UIEvent<PointerEventData&>;

    Callback& Get(EventTriggerType type) { return m_Callbacks[static_cast<size_t>(type)]; }
    Callback::ListenerId AddListener(EventTriggerType type, Callback::Listener listener) {
        return Get(type).AddListener(std::move(listener));
    }

    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& eventData) { Get(type).Invoke(eventData); }

    // One list per EventTriggerType; a new type needs a larger array, as Get does no bounds check.
    std::array<Callback, 6> m_Callbacks;
};

}  // namespace engine
