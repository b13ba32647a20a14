#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Image;
}

namespace drennvale {

// The reload progress: fills over the reload's duration, then hides.
class GUIReloadIndicator : public SceneInstance<GUIReloadIndicator> {
public:
    engine::Ref<engine::Image> filler;
    float duration = 2.0f;  // replaced by each Show
    float timer = 0.0f;

    void Awake() override;
    void Update() override;

    void Show(float duration);
    void Hide();
    bool IsShowing() const;
};

}  // namespace drennvale
