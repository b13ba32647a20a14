#pragma once
// Named references to media. Headless there are no pixels or samples: a handle is the checked name
// (and, for a clip, its length), obtained from Resources against the resource manifest.
#include <string>

namespace engine {

struct SpriteHandle {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteHandle&) const = default;
};

struct ClipHandle {
    std::string name;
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
