#pragma once
#include <vector>

#include "engine/world/EngineSystem.h"

namespace engine {

class ParticleSystem;

// Steps every enabled particle system once per frame, after Update and the routines (its own order in
// the after-update phase), with the frame's scaled time.
class ParticleSimulation : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Particles; }
    void OnAfterUpdate() override;
    void OnComponentDestroyed(Component* component) override;

    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    int count() const { return static_cast<int>(m_Systems.size()); }

private:
    std::vector<ParticleSystem*> m_Systems;
    std::vector<ParticleSystem*> m_Snapshot;
};

}  // namespace engine
