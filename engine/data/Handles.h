#pragma once
// Named references to media. Headless there are no pixels or samples: a handle is the checked name
// (and, for a clip, its length), obtained from Resources against the resource manifest.
#include <string>
#include <string_view>

namespace engine {

// The one lasting copy of `text`: equal texts give views of the same characters, valid for the rest of the
// process. Interning a text seen before allocates nothing.
std::string_view Intern(std::string_view text);

struct SpriteHandle {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteHandle&) const = default;
};

// Clips are handed from the sound tables to the sources on every sound played: the name is interned, so
// copying a handle never copies its text.
struct ClipHandle {
    ClipHandle() = default;
    ClipHandle(std::string_view clipName, float clipLength) : name(Intern(clipName)), length(clipLength) {}

    std::string_view name;
    float length = 0;  // seconds
    bool empty() const { return name.empty(); }
    bool operator==(const ClipHandle&) const = default;
};

struct ModelHandle {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ModelHandle&) const = default;
};

}  // namespace engine
