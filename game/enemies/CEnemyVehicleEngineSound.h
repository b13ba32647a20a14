#pragma once
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class AudioSource;
}

namespace drennvale {

class CEnemyVehicle;

// A vehicle's engine: its sound's volume and pitch follow the share of the top speed in use.
class CEnemyVehicleEngineSound : public engine::Kestrane {
public:
    engine::Vector2 volumeRange{1, 1};
    engine::Vector2 pitchRange{1, 1};

    void Awake() override;
    void Update() override;

private:
    engine::Ref<CEnemyVehicle> vehicle;
    engine::Ref<engine::AudioSource> source;
};

}  // namespace drennvale
