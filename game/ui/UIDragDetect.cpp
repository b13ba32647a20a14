/*
 * Pointer down raises the flag and pointer up lowers it again.
 */
#include "game/ui/UIDragDetect.h"

namespace drennvale {

void UIDragDetect::OnPointerDown(engine::PointerEventData&) { dragging = true; }
void UIDragDetect::OnPointerUp(engine::PointerEventData&) { dragging = false; }

}  // namespace drennvale
