/*
 * Takes a marker from the pool when the object is enabled and gives it back when it is disabled.
 * If the pool has none left, uiHazard stays empty and the object goes unmarked.
 */
#include "game/stage/hud/UIHazardObject.h"

#include "engine/core/Log.h"
#include "game/stage/hud/UIHazardPool.h"

namespace drennvale {

void UIHazardObject::OnEnable() {
    // A marker still held goes back before another is taken, so one object never keeps two.
    DetachUIHazard();
    AttachUIHazard();
}

void UIHazardObject::AttachUIHazard() {
    UIHazardPool* pool = UIHazardPool::Instance();
    if (!pool) return;
    engine::Transform* followed = hazardPivot ? hazardPivot.get() : transform();
    uiHazard = pool->Register(followed, hazardColor, hazardType);
}

void UIHazardObject::DetachUIHazard() {
    if (UIHazard* marker = uiHazard.get()) {
        if (UIHazardPool* pool = UIHazardPool::Instance())
            pool->DetachHazard(marker);
        else
            engine::Log::Error("oops, no UIHazardPool Instance");
    }
    uiHazard.reset();
}

}  // namespace drennvale
