#pragma once
#include <cstddef>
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

// What played where, per engine, so tests and the developer tools can see the sounds the game asked for
// without hearing them. Sounds are recorded, in order, only while a Recording lives (nothing is kept, and
// nothing is built, otherwise), and only the last kCapacity of them are kept.
class AudioLog {
public:
    static constexpr std::size_t kCapacity = 1024;

    // Records every sound played from its construction until its end (recordings may overlap).
    class Recording {
    public:
        Recording();
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
    };
    static bool recording();

    // Oldest first.
    static std::vector<AudioEvent> entries();
    static int Count(std::string_view clip = {});
    static int CountOneShots(std::string_view clip = {});
    static std::vector<AudioEvent> Of(std::string_view clip);
    // nullptr when nothing played.
    static const AudioEvent* Last();
    static void Clear();
    static void Record(AudioEvent event);
};

}  // namespace engine
