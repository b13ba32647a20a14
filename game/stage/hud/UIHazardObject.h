#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// A world object that can threaten the player and so may hold an off-screen hazard marker.
class UIHazardObject : public engine::Kestrane {
public:
    // Gives the held marker back, when one is held.
    void DetachUIHazard() { holdsMarker = false; }
    bool HoldsMarker() const { return holdsMarker; }

private:
    bool holdsMarker = false;  // markers are handed out by the hazard pool, not built yet
};

}  // namespace drennvale
