#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// Passive: holds the size of the texture a screenshot would use.
class CameraScreenshot : public engine::Kestrane {
public:
    struct Size {
        int x = 512;
        int y = 512;
    };
    Size textureSize;
};

}  // namespace drennvale
