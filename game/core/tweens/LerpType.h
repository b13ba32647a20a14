#pragma once

namespace drennvale {

// Easing curves for fades and floating numbers; see Utils::GetLerpTime.
enum class LerpType : int {
    EaseOut = 0,
    EaseIn = 1,
    Exponential = 2,
    EaseOutExponential = 3,
    EaseInExponential = 4,
    SmoothStep = 5,
    SmootherStep = 6,
};

}  // namespace drennvale
