#pragma once
#include <cstddef>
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
    // The log is a ring of AudioLog::kCapacity events, the oldest overwritten first.
    std::vector<AudioEvent> LogEntries() const;
    const AudioEvent* LastLogged() const;
    void Log(AudioEvent event);
    void ClearLog();

    AudioMixer* FindMixer(std::string_view name) const;
    AudioMixer* AddMixer(const AudioMixer::Definition& definition);

    void AddListener(AudioListener* listener);
    void RemoveListener(AudioListener* listener);
    AudioListener* activeListener() const;
    int listenerCount() const;

    void OnComponentDestroyed(Component* component) override;

private:
    std::vector<AudioEvent> m_Log;
    std::size_t m_LogNext = 0;  // where the next event goes once the ring is full
    std::vector<std::unique_ptr<AudioMixer>> m_Mixers;
    std::vector<AudioListener*> m_Listeners;  // enabled ones, in the order they were enabled
};

}  // namespace engine
