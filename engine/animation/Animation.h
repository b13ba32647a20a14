#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Handles.h"
#include "engine/world/Component.h"

namespace engine {

// A named clip of the clip player: its length in seconds and whether it loops.
struct AnimationClipInfo {
    std::string name;
    float length = 1.0f;
    bool loop = false;
};

// The simple clip player: plays one clip at a time by name; a clip that does not loop ends after its
// length. Stepped by the world with the animators (frame phase 5) on game time.
class Animation : public Behaviour {
public:
    Animation();

    // Adding a name again replaces that clip. The first clip added becomes the default clip.
    void AddClip(std::string name, float length, bool loop = false);
    void AddClip(const ClipHandle& clip, bool loop = false) { AddClip(std::string(clip.name), clip.length, loop); }
    bool HasClip(std::string_view name) const { return Find(name) >= 0; }
    int GetClipCount() const { return static_cast<int>(m_Clips.size()); }
    const std::vector<AnimationClipInfo>& clips() const { return m_Clips; }
    const std::string& clip() const { return m_DefaultClip; }
    void SetClip(std::string name) { m_DefaultClip = std::move(name); }
    // Plays the default clip whenever the component becomes enabled and active.
    bool playAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool value) { m_PlayAutomatically = value; }

    // Starts the clip from its beginning, stopping any other. An unknown name logs a warning and
    // returns false, leaving playback as it was.
    bool Play(std::string_view name);
    bool Play() { return Play(m_DefaultClip); }
    void Stop() {
        m_Playing = -1;
        m_Time = 0.0f;
    }
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return m_Playing >= 0; }
    // The playing clip's name (empty when none) and its time in seconds.
    const std::string& playingClip() const;
    float time() const { return m_Time; }

    // One step of `deltaTime` seconds (the world calls it; tools may too).
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    int Find(std::string_view name) const;

    std::vector<AnimationClipInfo> m_Clips;
    std::string m_DefaultClip;
    bool m_PlayAutomatically = true;
    int m_Playing = -1;
    float m_Time = 0.0f;
};

}  // namespace engine
