#pragma once
#include <vector>

#include "engine/graphics/Material.h"
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/enemies/IEnemyAnimation.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace drennvale {

// A tracked or wheeled vehicle's body animation: scrolls the track textures and spins the wheels of each
// side by its share of the speed and the turn.
class CEnemyTankTracks : public engine::Kestrane, public IEnemyAnimation {
public:
    // Degrees a wheel turns per unit of its side's step.
    static constexpr float kWheelDegreesPerStep = 500;

    // Set on the template.
    std::vector<engine::Ref<engine::Transform>> leftWheels;
    std::vector<engine::Ref<engine::Transform>> rightWheels;
    engine::Ref<engine::Renderer> rightTrackRenderer;
    engine::Ref<engine::Renderer> leftTrackRenderer;

    // The tracks' own material copies and their texture offsets.
    engine::MaterialPtr leftTrack;
    engine::MaterialPtr rightTrack;
    engine::Vector2 leftOffset;
    engine::Vector2 rightOffset;

    void Awake() override;
    void AnimateMovement(float dt, const engine::Vector3& angularVelocity, const engine::Vector3& velocity) override;
    void SimulatorSetup() override {}
};

}  // namespace drennvale
