#pragma once
#include <ostream>

#include "engine/math/Vector2.h"

namespace content {

struct StagePreviewOptions {
    static constexpr float kLongest = 3600;  // seconds
    static constexpr int kMostSteps = 1000000;

    float dt = 0.05f;            // seconds per step
    float seconds = 30;          // how long the previews run
    float reportEvery = 1;       // seconds between position lines
    engine::Vector2 life{0, 0};  // range of the previews' life times; below 0.1 s they never die by time
};

// Steps one preview per enemy entry of a stage layout (variant 0) and prints, over time, where each is and
// what it does: its points, states, shots, parachute landing and death. The previews start at the entries'
// first spawn delays, stand at the markers' routes and aim at the player start; a dead one is dropped. Needs
// a live engine. False, with the reason logged, when the stage does not exist or the step and the time are
// out of range (more than kMostSteps steps).
bool PrintStagePreview(int chapter, int stage, const StagePreviewOptions& options, std::ostream& out);

}  // namespace content
