#include "engine/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/world/Time.h"

namespace engine {

void ParticleSimulation::OnAfterUpdate() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // A snapshot: a system may disable or destroy objects while it is stepped (never today, but cheap).
    m_Snapshot = m_Systems;
    for (ParticleSystem* system : m_Snapshot)
        if (std::find(m_Systems.begin(), m_Systems.end(), system) != m_Systems.end()) system->Simulate(dt);
}

void ParticleSimulation::OnComponentDestroyed(Component* component) {
    if (auto* system = dynamic_cast<ParticleSystem*>(component)) Remove(system);
}

void ParticleSimulation::Add(ParticleSystem* system) {
    if (std::find(m_Systems.begin(), m_Systems.end(), system) == m_Systems.end()) m_Systems.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) { std::erase(m_Systems, system); }

}  // namespace engine
