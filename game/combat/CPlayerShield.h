#pragma once
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/world/Component.h"

namespace drennvale {

// The shield's visible bubble; brightens briefly when it absorbs a hit.
class CPlayerShield : public engine::Kestrane {
public:
    engine::MaterialPtr mat;  // one copy shared by every renderer of the bubble
    int brightnessId = engine::Shader::PropertyToID("_Brightness");
    float defaultBrightness = 3;

    void Awake() override;
    // Twice the default brightness while blinking.
    void ToggleColor(bool blink);
};

}  // namespace drennvale
