#pragma once
#include "engine/world/Component.h"

namespace drennvale {

// The touch area over the preview soldier: hands its drags to UIAvatar through the area's event trigger.
class UIAvatarDragRotate : public engine::Kestrane {
public:
    void Start() override;
};

}  // namespace drennvale
