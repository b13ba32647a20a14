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
    // Given back at most once: a bar already free stays listed once.
    void DetachLifeBar(UILifeBar* lifebar);
    // Lets go of every enemy without touching the free list: the bars come back as their enemies give
    // them back.
    void DetachAll();
};

}  // namespace drennvale
