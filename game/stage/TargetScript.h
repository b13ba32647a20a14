#pragma once
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Animation;
}

namespace drennvale {

// A practice target: knocked down when hit, it stands up again after a random time.
class TargetScript : public engine::Kestrane {
public:
    static constexpr const char* kClipDown = "target_down";
    static constexpr const char* kClipUp = "target_up";

    engine::Ref<engine::Animation> animation;
    bool isHit = false;  // set by whatever hits the target; cleared when it stands up
    float minTime = 1;   // range of the time it stays down, seconds
    float maxTime = 2;
    float randomTime = 0;         // drawn afresh every frame
    bool routineStarted = false;  // down and waiting to stand up

    // A target put away while down comes back upright and ready to be knocked down.
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StandUp(float wait);
};

}  // namespace drennvale
