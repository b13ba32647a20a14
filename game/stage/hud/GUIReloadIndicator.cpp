#include "game/stage/hud/GUIReloadIndicator.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/stage/hud/GUIReloadCTA.h"

namespace drennvale {

void GUIReloadIndicator::Awake() {
    SceneInstance::Awake();
    gameObject()->SetActive(false);
}

void GUIReloadIndicator::Show(float newDuration) {
    timer = 0.0f;
    // A reload speed of 0 gives an endless (or undefined) duration: shown as complete rather than stuck,
    // since the indicator hides the crosshair while it shows.
    duration = std::isfinite(newDuration) && newDuration > 0 ? newDuration : 0.0f;
    gameObject()->SetActive(true);
    if (GUIReloadCTA* prompt = GUIReloadCTA::Instance()) prompt->Hide();
    if (engine::Image* image = filler.get()) image->SetFillAmount(0.0f);
}

void GUIReloadIndicator::Hide() {
    if (IsShowing()) gameObject()->SetActive(false);
}

bool GUIReloadIndicator::IsShowing() const { return gameObject()->activeSelf(); }

void GUIReloadIndicator::Update() {
    timer += engine::Time::deltaTime();
    // A zero duration is complete at once rather than dividing by zero.
    const float fill = duration > 0.0f ? engine::Mathf::Clamp01(timer / duration) : 1.0f;
    if (engine::Image* image = filler.get()) image->SetFillAmount(fill);
    if (timer >= duration) gameObject()->SetActive(false);
}

}  // namespace drennvale
