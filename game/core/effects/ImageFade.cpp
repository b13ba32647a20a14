/*
 * Moves the white image's alpha up and down with one routine per direction. Both routines share
 * `timer` and `fading`, so Update and FadeInOut stop whatever runs before starting another; two at
 * once would advance the same timer twice a frame. The image is hidden at start, enabled by FadeIn
 * and disabled again when FadeOut ends.
 */
#include "game/core/effects/ImageFade.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/world/Time.h"
#include "game/core/utilities/Utils.h"

namespace drennvale {

namespace {
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color white = engine::Color::white;
    white.a = alpha;
    image->SetColor(white);
}
void Show(engine::Image* image, bool on) {
    if (image) image->SetEnabled(on);
}
// A fade of no length is over at once (0 / 0 would paint a NaN alpha for a frame).
float Progress(float timer, float duration) { return duration > 0.0f ? timer / duration : 1.0f; }
}  // namespace

void ImageFade::Start() { Show(img.get(), false); }

void ImageFade::Update() {
    // Developer keys on a hardware keyboard.
    if (engine::Input::GetKeyDown(engine::KeyCode::KeypadPlus)) {
        StopAllRoutines();
        StartRoutine(FadeIn(false));
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::KeypadMinus)) {
        StopAllRoutines();
        StartRoutine(FadeOut());
    }
}

void ImageFade::FadeInOut() {
    StopAllRoutines();
    StartRoutine(FadeIn(true));
}

engine::Routine ImageFade::FadeIn(bool fadeOut) {
    timer = 0;
    Show(img.get(), true);
    fading = true;
    while (fading) {
        // Clamping keeps the easing input in range when a long frame overshoots: with a fade of
        // 0.26 seconds, a timer of 0.13 gives 0.5 and one of 0.30 gives 1.
        const float eased = Utils::GetLerpTime(engine::Mathf::Clamp01(Progress(timer, fadeInTime)), lerpType);
        SetAlpha(img.get(), eased);
        // The timer advances after painting, so a fade with a positive duration begins by painting
        // progress 0.
        timer += engine::Time::deltaTime();
        // Reaching 1 is tested with >=: an easing curve need not land exactly on it.
        if (eased >= 1) {
            fading = false;
            if (fadeOut) {
                StopAllRoutines();
                StartRoutine(FadeOut());
            }
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine ImageFade::FadeOut() {
    timer = 0;
    fading = true;
    while (fading) {
        const float eased = Utils::GetLerpTime(engine::Mathf::Clamp01(Progress(timer, fadeOutTime)), lerpType);
        // The same rising curve is inverted here, so alpha falls from 1 to 0.
        SetAlpha(img.get(), 1 - eased);
        timer += engine::Time::deltaTime();
        if (eased >= 1) {
            Show(img.get(), false);
            fading = false;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace drennvale
