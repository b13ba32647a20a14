#pragma once
#include "game/core/singletons/SceneInstance.h"
#include "game/stage/AbilityStats.h"

namespace drennvale {

// The run-scoped abilities: the accumulated stats the combat code reads.
class AbilitiesManager : public SceneInstance<AbilitiesManager> {
public:
    AbilityStats stats;
};

}  // namespace drennvale
