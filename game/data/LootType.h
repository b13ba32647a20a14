#pragma once
#include "game/data/Enums.h"  // BlueprintType

namespace drennvale {

// What a reward slot holds.
enum class LootType : int { SC = 0, HC = 1, energy = 2, goldenKey = 3, silverKey = 4, item = 5, blueprint = 6 };

}  // namespace drennvale
