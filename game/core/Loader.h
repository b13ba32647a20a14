#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

namespace drennvale {

// In the menu scene: loads the stage scene "game" additively in the background as soon as the menu
// starts, shows the progress in `loaderFill`, and hides itself once the stage scene is in.
class Loader : public engine::Kestrane {
public:
    static constexpr const char* kGameScene = "game";
    // The engine's progress stops here while activation is held back.
    static constexpr float kHeldProgress = 0.9f;

    engine::Ref<engine::Image> loaderFill;

    void Start() override;

    engine::Routine LoadSceneAsync(std::string sceneName);
};

}  // namespace drennvale
