#pragma once

namespace drennvale {

// The look of an off-screen hazard marker.
enum class HazardType : int { None = 0, Arrow = 1, Caution = 2 };

}  // namespace drennvale
