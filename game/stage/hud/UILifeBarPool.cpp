/*
 * Lends the pool's life bars to enemies and takes them back, so one bar can serve several enemies
 * in turn.
 */
#include "game/stage/hud/UILifeBarPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "game/stage/hud/UILifeBar.h"

namespace drennvale {

UILifeBar* UILifeBarPool::AttachLifeBar(CEnemyHealth* enemy) {
    if (unassignedItems.empty()) {
        engine::Log::Error("no unassigned lifeabars! please add more.");
        return nullptr;
    }
    UILifeBar* bar = TakeFirst();
    // TakeFirst drops entries that resolve to null, so it can still return none after the list
    // passed the check above.
    if (bar) bar->RegisterEnemy(enemy);
    return bar;
}

void UILifeBarPool::DetachLifeBar(UILifeBar* lifebar) {
    if (!lifebar) return;
    lifebar->DeregisterEnemy();
    const engine::Ref<UILifeBar> ref(lifebar);
    // A second entry for the same bar would later hand it to two enemies at once.
    if (std::find(unassignedItems.begin(), unassignedItems.end(), ref) == unassignedItems.end())
        unassignedItems.push_back(ref);
}

void UILifeBarPool::DetachAll() {
    for (const engine::Ref<UILifeBar>& item : items)
        if (UILifeBar* bar = item.get()) bar->DeregisterEnemy();
}

}  // namespace drennvale
