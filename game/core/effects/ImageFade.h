#pragma once
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/core/tweens/LerpType.h"

namespace drennvale {

// A full-screen white image that flashes in and out to cover scene changes. Runs on game time.
class ImageFade : public SceneInstance<ImageFade> {
public:
    engine::Ref<engine::Image> img;
    float fadeInTime = 0.26f;
    float fadeOutTime = 0.06f;
    LerpType lerpType = LerpType::SmootherStep;
    float timer = 0;
    bool fading = false;

    void Start() override;
    void Update() override;

    // Cancels any fade and flashes to white and back.
    void FadeInOut();
    // To white; with `fadeOut` it then fades back, else it stays white.
    engine::Routine FadeIn(bool fadeOut);
    engine::Routine FadeOut();
};

}  // namespace drennvale
