#pragma once
#include "engine/ui/PointerEvents.h"
#include "engine/world/Component.h"

namespace drennvale {

// Whether the pointer is held down on this object (a scroll view being dragged).
class UIDragDetect : public engine::Kestrane, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    bool dragging = false;

    void OnEnable() override { dragging = false; }
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace drennvale
