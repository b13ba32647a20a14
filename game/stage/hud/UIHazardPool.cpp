/*
 * Lends out markers and takes them back. Register draws one with TakeFirst and starts it on a
 * transform; DetachHazard stops it and appends it to the free list.
 */
#include "game/stage/hud/UIHazardPool.h"

#include "engine/core/Log.h"

namespace drennvale {

UIHazard* UIHazardPool::Register(engine::Transform* hazardPivot, const engine::Color& color, HazardType hType) {
    if (unassignedItems.empty()) {
        engine::Log::Error("no unassigned hazards! please add more.");
        return nullptr;
    }
    UIHazard* marker = TakeFirst();
    if (marker) marker->Register(hazardPivot, color, hType);
    return marker;
}

// Call once for each marker taken: the item is appended without checking whether it is already
// listed.
void UIHazardPool::DetachHazard(UIHazard* item) {
    if (!item) return;
    item->Deregister();
    unassignedItems.emplace_back(item);
}

void UIHazardPool::DetachAll() {
    for (const engine::Ref<UIHazard>& item : items)
        if (UIHazard* marker = item.get()) marker->Deregister();
}

}  // namespace drennvale
