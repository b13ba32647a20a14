#pragma once
#include <string>

namespace content {

// Writes one stage layout (variant 0) as an SVG picture seen from above: the stage bounds, the player start,
// every enemy entry's route with its figures, the boxes, barrels and targets, drawn by the level-design
// markers with the shipped palette. Needs a live engine. False, with the reason logged, when the stage does
// not exist or the file cannot be written.
bool WriteStageSvg(int chapter, int stage, const std::string& path);

}  // namespace content
