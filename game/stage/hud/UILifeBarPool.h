#pragma once
#include <vector>

#include "engine/world/Object.h"
#include "game/stage/hud/UILifeBar.h"
#include "game/stage/hud/UIPoolBase.h"

namespace drennvale {

class CEnemyHealth;

// The fixed pool of enemy life bars.
class UILifeBarPool : public UIPoolBase<UILifeBar, UILifeBarPool> {
public:
    // None, with an error, when every bar is in use.
    UILifeBar* AttachLifeBar(CEnemyHealth* enemy);
    void DetachLifeBar(UILifeBar* lifebar);
    // Every bar lets go of its enemy; the bars return to the free list as their enemies give them back.
    void DetachAll();
};

}  // namespace drennvale
