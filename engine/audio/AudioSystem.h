#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/world/EngineSystem.h"

namespace engine {

class AudioListener;

// The engine's audio state: the log, the mixer instances and the listeners.
class AudioSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Audio; }
    std::vector<AudioEvent>& log() { return m_Log; }

    AudioMixer* FindMixer(std::string_view name) const;
    AudioMixer* AddMixer(const AudioMixer::Definition& definition);

    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* activeListener() const;
    int listenerCount() const;

    void OnComponentDestroyed(Component* component) override;

private:
    std::vector<AudioEvent> m_Log;
    std::vector<std::unique_ptr<AudioMixer>> m_Mixers;
    std::vector<AudioListener*> m_Listeners;  // enabled ones, in the order they were enabled
};

}  // namespace engine
