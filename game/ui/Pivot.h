#pragma once

namespace drennvale {

// Where a tooltip bubble is anchored relative to its position, per axis.
enum class Pivot : int { up = 0, middle = 1, bottom = 2, left = 3, center = 4, right = 5 };

}  // namespace drennvale
