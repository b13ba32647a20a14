/*
 * Keeps a list of named clips with the index and time of the one playing; it only tracks time and
 * moves nothing. Play sets the index, Step advances the time, and Stop or the end of a clip that
 * doesn't loop sets the index back to -1.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {

namespace {
// Gives playingClip() something lasting to refer to when nothing plays.
const std::string kNone;
}

Animation::Animation() { Engine::Current().System<AnimatorSystem>().Add(this); }

void Animation::AddClip(std::string name, float length, bool loop) {
    const int existing = Find(name);
    AnimationClipInfo clip{name, std::max(0.0f, length), loop};
    if (existing >= 0) {
        // Replaced in place, so m_Playing still points at the right clip.
        m_Clips[static_cast<size_t>(existing)] = std::move(clip);
        return;
    }
    if (m_DefaultClip.empty()) m_DefaultClip = name;
    m_Clips.push_back(std::move(clip));
}

int Animation::Find(std::string_view name) const {
    for (size_t i = 0; i < m_Clips.size(); ++i)
        if (m_Clips[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animation::Play(std::string_view name) {
    const int index = Find(name);
    if (index < 0) {
        Log::Warning("Animation on \"", gameObject() ? gameObject()->name() : std::string("?"), "\": no clip \"", name,
                     "\"");
        return false;
    }
    m_Playing = index;
    m_Time = 0.0f;
    return true;
}

void Animation::Stop(std::string_view name) {
    if (IsPlaying(name)) Stop();
}

bool Animation::IsPlaying(std::string_view name) const {
    return m_Playing >= 0 && m_Clips[static_cast<size_t>(m_Playing)].name == name;
}

const std::string& Animation::playingClip() const {
    return m_Playing >= 0 ? m_Clips[static_cast<size_t>(m_Playing)].name : kNone;
}

void Animation::Step(float deltaTime) {
    if (m_Playing < 0 || deltaTime <= 0.0f) return;
    const AnimationClipInfo& clip = m_Clips[static_cast<size_t>(m_Playing)];
    m_Time += deltaTime;
    // A looping clip's time isn't wrapped; it keeps growing past the length.
    if (!clip.loop && m_Time >= clip.length) Stop();
}

void Animation::OnEnable() {
    // Checked first so that a default name without a clip doesn't log Play's warning.
    if (m_PlayAutomatically && !m_DefaultClip.empty() && HasClip(m_DefaultClip)) Play(m_DefaultClip);
}

}  // namespace engine
