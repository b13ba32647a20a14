/*
 * Keeps the audio log, mixers and enabled listeners of the current engine, and implements the
 * static AudioLog and AudioListener calls on top of them. Those calls look up the engine's
 * AudioSystem on each use and turn into no-ops or empty results when no engine is current. An
 * event is stored only while at least one Recording object is alive. Listeners join and leave the
 * list as they are enabled and disabled, and the one at the front is the active one.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
AudioSystem* Audio() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->System<AudioSystem>() : nullptr;
}
// An empty clip name is the wildcard: it matches every event, so Count("") counts the whole log.
bool Matches(const AudioEvent& e, std::string_view clip) { return clip.empty() || e.clip == clip; }
// A count rather than a flag, so overlapping Recording objects work: logging stops when the last
// one is gone. Relaxed order is enough because no other data is published through it.
std::atomic<int> g_Recordings{0};
}  // namespace

// ---------------------------------------------------------------------------------------------- system

AudioMixer* AudioSystem::FindMixer(std::string_view name) const {
    for (const auto& m : m_Mixers)
        if (m->name() == name) return m.get();
    return nullptr;
}

AudioMixer* AudioSystem::AddMixer(const AudioMixer::Definition& definition) {
    // Each mixer has its own heap allocation, so pointers handed out earlier stay valid when the
    // vector grows. Names are not checked for duplicates; FindMixer returns the first match.
    m_Mixers.push_back(std::make_unique<AudioMixer>(definition));
    return m_Mixers.back().get();
}

std::vector<AudioEvent> AudioSystem::LogEntries() const {
    std::vector<AudioEvent> out;
    out.reserve(m_Log.size());
    // Oldest first: the part from m_LogNext on, then the part before it. With four slots holding a
    // b c d, logging e overwrites a and moves m_LogNext to 1, giving b c d, then e. Until the ring
    // wraps m_LogNext is 0 and the second insert adds nothing.
    out.insert(out.end(), m_Log.begin() + static_cast<std::ptrdiff_t>(m_LogNext), m_Log.end());
    out.insert(out.end(), m_Log.begin(), m_Log.begin() + static_cast<std::ptrdiff_t>(m_LogNext));
    return out;
}

const AudioEvent* AudioSystem::LastLogged() const {
    if (m_Log.empty()) return nullptr;
    // The newest event sits just before m_LogNext, or at the back when that is 0. The pointer
    // refers into the ring, so a later Log or ClearLog can overwrite or invalidate it.
    return m_LogNext == 0 ? &m_Log.back() : &m_Log[m_LogNext - 1];
}

void AudioSystem::Log(AudioEvent event) {
    if (m_Log.size() < AudioLog::kCapacity) {
        m_Log.push_back(std::move(event));
        return;
    }
    m_Log[m_LogNext] = std::move(event);
    m_LogNext = (m_LogNext + 1) % m_Log.size();
}

void AudioSystem::ClearLog() {
    m_Log.clear();
    // Must go back to 0 with the events, or LogEntries would start past the end of the refilled
    // vector.
    m_LogNext = 0;
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Adding a listener twice keeps its first position, so it neither changes who is active nor
    // counts double.
    if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) != m_Listeners.end()) return;
    m_Listeners.push_back(listener);
    if (m_Listeners.size() > 1)
        Log::Warning("There are ", m_Listeners.size(), " audio listeners in the scene; only the first one (on \"",
                     m_Listeners.front()->name(), "\") hears");
}

void AudioSystem::RemoveListener(AudioListener* listener) { std::erase(m_Listeners, listener); }

AudioListener* AudioSystem::activeListener() const { return m_Listeners.empty() ? nullptr : m_Listeners.front(); }
int AudioSystem::listenerCount() const { return static_cast<int>(m_Listeners.size()); }

void AudioSystem::OnComponentDestroyed(Component* component) {
    if (auto* listener = dynamic_cast<AudioListener*>(component)) RemoveListener(listener);
}

// ---------------------------------------------------------------------------------------------- log

AudioLog::Recording::Recording() { g_Recordings.fetch_add(1, std::memory_order_relaxed); }
AudioLog::Recording::~Recording() { g_Recordings.fetch_sub(1, std::memory_order_relaxed); }
bool AudioLog::recording() { return g_Recordings.load(std::memory_order_relaxed) > 0; }

std::vector<AudioEvent> AudioLog::entries() {
    AudioSystem* audio = Audio();
    return audio ? audio->LogEntries() : std::vector<AudioEvent>{};
}

int AudioLog::Count(std::string_view clip) {
    return static_cast<int>(std::ranges::count_if(entries(), [&](const AudioEvent& e) { return Matches(e, clip); }));
}

int AudioLog::CountOneShots(std::string_view clip) {
    return static_cast<int>(
        std::ranges::count_if(entries(), [&](const AudioEvent& e) { return e.oneShot && Matches(e, clip); }));
}

std::vector<AudioEvent> AudioLog::Of(std::string_view clip) {
    std::vector<AudioEvent> out;
    for (const auto& e : entries())
        if (Matches(e, clip)) out.push_back(e);
    return out;
}

const AudioEvent* AudioLog::Last() {
    AudioSystem* audio = Audio();
    return audio ? audio->LastLogged() : nullptr;
}

void AudioLog::Clear() {
    if (AudioSystem* audio = Audio()) audio->ClearLog();
}

void AudioLog::Record(AudioEvent event) {
    // Tested before the engine lookup, so an event is dropped cheaply while nothing records.
    if (!recording()) return;
    if (AudioSystem* audio = Audio()) audio->Log(std::move(event));
}

// ---------------------------------------------------------------------------------------------- listener

AudioListener* AudioListener::active() {
    AudioSystem* audio = Audio();
    return audio ? audio->activeListener() : nullptr;
}

Vector3 AudioListener::position() const { return transform()->position(); }

void AudioListener::OnEnable() {
    if (AudioSystem* audio = Audio()) audio->AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = Audio()) audio->RemoveListener(this);
}

}  // namespace engine
