#pragma once
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Text;
}

namespace drennvale {

// The frame-rate read-out with the stage index and the application's version; "Pause" while the game's
// time is stopped or slowed. It hides itself when it wakes.
class FPSCounter : public engine::Kestrane {
public:
    engine::Ref<engine::Text> txt;
    float count = 0;      // the last frames per second shown
    float deltaTime = 0;  // the smoothed frame time, seconds

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Refresh();
    void ShowRate();
    void ShowPause();
};

}  // namespace drennvale
