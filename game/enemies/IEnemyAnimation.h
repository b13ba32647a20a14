#pragma once
#include "engine/math/Vector3.h"

namespace drennvale {

// Body animation of a vehicle, fed once per frame by the vehicle.
class IEnemyAnimation {
public:
    virtual ~IEnemyAnimation() = default;

    // `angularVelocity` is divided by the vehicle's rotation speed; `velocity` is the moving direction times
    // the fraction of the top speed in use.
    virtual void AnimateMovement(float dt, const engine::Vector3& angularVelocity, const engine::Vector3& velocity) = 0;
    virtual void SimulatorSetup() = 0;
};

}  // namespace drennvale
