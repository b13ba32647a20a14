#include "game/combat/InputDrag.h"

#include <cmath>

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Time.h"
#include "game/core/utilities/PrefsWrapper.h"
#include "game/stage/UIPopupTutorialDrag.h"
#include "game/stage/UIPopupTutorialFire.h"
#include "platform/device/DeviceBridge.h"

namespace drennvale {
namespace {

using engine::Input;
using engine::Mathf;
using engine::Vector2;

// Scales a drag into aim units; the engine-independent constant keeps the original feel.
constexpr float kInchScale = 0.4785f;

// A finger's speed in inches per second; a touch without a time step gives 0 rather than a division by 0.
float InchesPerSecond(float pixels, float dpi, float deltaTime) {
    const float denominator = dpi * deltaTime;
    if (denominator == 0.0f) return 0.0f;
    const float value = pixels / denominator;
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

bool InputDrag::UseOldInput() {
    if (!useOldInput) useOldInput = PrefsWrapper::GetInt(PrefKeys::useOldInput) == 1;
    return *useOldInput;
}

void InputDrag::SetUseOldInput(bool value) {
    useOldInput = value;
    PrefsWrapper::SetInt(PrefKeys::useOldInput, value ? 1 : 0);
}

void InputDrag::ResetStatics() {
    AimHold = false;
    aimAxis = Vector2::zero;
    useOldInput.reset();
    platformDisplayDpi = nullptr;
}

void InputDrag::Awake() {
    const float engineDpi = engine::Screen::dpi();
    if (engineDpi <= 0.0f) return;  // no density reported: keep the default
    dpi = engineDpi;
    const float platform = platformDisplayDpi ? platformDisplayDpi(engineDpi)
                                              : platform::DeviceBridge::DisplayDensity().value_or(engineDpi);
    if (platform > 100.0f && Mathf::Abs(platform - engineDpi) < 150.0f) dpi = platform;
}

void InputDrag::Update() {
    if (UseOldInput()) {
        MouseStep();
        return;
    }
    const float dt = engine::Time::unscaledDeltaTime();
    const int touches = Input::touchCount();
    AimHold = touches > 0;
    if (AimHold) {
        bool moved = false;
        // With several moving fingers the last one wins and the gain grows once per finger.
        for (int i = 0; i < touches; ++i) {
            const engine::Touch touch = Input::GetTouch(i);
            if (touch.phase != engine::TouchPhase::Moved) continue;
            moved = true;
            const float scale = kInchScale * currentSpeed;
            aimAxis = Vector2(InchesPerSecond(touch.deltaPosition.x, dpi, touch.deltaTime) * scale,
                              InchesPerSecond(touch.deltaPosition.y, dpi, touch.deltaTime) * scale);
            currentSpeed = Mathf::Clamp(currentSpeed + dt * acceleration, speed.x, speed.y);
        }
        if (moved) return;
    }
    if (touches == 0) currentSpeed = speed.x;
    // A resting finger lets the gain decay at half the rate it grows.
    currentSpeed = Mathf::Clamp(currentSpeed - 0.5f * acceleration * dt, speed.x, speed.y);
    aimAxis = Vector2::zero;
}

void InputDrag::MouseStep() {
    if (Input::GetButtonDown("Fire1") && !IsTapOverInterface(-1)) {
        AimHold = true;
    } else if (Input::GetButton("Fire1") && AimHold) {
        aimAxis = Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    } else if (AimHold) {
        AimHold = false;
        aimAxis = Vector2::zero;
    }
}

bool InputDrag::IsTapOverInterface(int pointerId) const {
    // While a tutorial shows, touches over it still aim.
    if (UIPopupTutorialDrag::active || UIPopupTutorialFire::active) return false;
    return eventSystem && Input::IsPointerOverUI(pointerId) &&
           eventSystem->currentSelectedGameObject() != fireButton.get();
}

}  // namespace drennvale
