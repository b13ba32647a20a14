#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// One sound started: what, where and how.
struct AudioEvent {
    std::string clip;
    std::string source;  // the source's object name
    Vector3 position;    // the source's world position when it started
    float volume = 1;    // the source's volume (times the volume scale of a one-shot)
    float pitch = 1;
    float spatialBlend = 0;
    bool oneShot = false;
    bool loop = false;
    bool mute = false;
    std::string mixerGroup;  // "" when not routed to a mixer
    int frame = 0;
    double realTime = 0;  // real seconds since start-up
};

// What played where, per engine: every Play and PlayOneShot is recorded in order, so tests and the
// developer tools can see the sounds the game asked for without hearing them.
class AudioLog {
public:
    static const std::vector<AudioEvent>& entries();
    static int Count(std::string_view clip = {});
    static int CountOneShots(std::string_view clip = {});
    static std::vector<AudioEvent> Of(std::string_view clip);
    // nullptr when nothing played.
    static const AudioEvent* Last();
    static void Clear();
    static void Record(AudioEvent event);
};

}  // namespace engine
