#pragma once

namespace drennvale {

// What a reward slot holds.
enum class LootType : int { SC = 0, HC = 1, energy = 2, goldenKey = 3, silverKey = 4, item = 5, blueprint = 6 };

// The blueprint kinds, one per equipment type.
enum class BlueprintType : int { weapon = 0, armor = 1, helmet = 2, backpack = 3, tech = 4 };

}  // namespace drennvale
