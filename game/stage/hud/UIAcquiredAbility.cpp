/*
 * Grows an item's image from a fifth of full size to full size and opens a tooltip on a click.
 * OnEnable hides the image and cancels any running animation; StartScaleIn arms a new one, which
 * Update plays on unscaled time, so it must be called after the item is enabled.
 */
#include "game/stage/hud/UIAcquiredAbility.h"

#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {

void UIAcquiredAbility::OnEnable() {
    doScaleIn = false;
    if (engine::Image* image = img.get()) image->SetEnabled(false);
}

void UIAcquiredAbility::Update() {
    if (!doScaleIn) return;
    if (engine::Image* image = img.get()) image->SetEnabled(true);
    // A zero lerpTime goes straight to full scale instead of dividing by zero.
    const float t = lerpTime > 0 ? engine::Mathf::Clamp01(timer / lerpTime) : 1.0f;
    const float scale = engine::Mathf::Lerp(0.2f, 1.0f, t);
    transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    timer += engine::Time::unscaledDeltaTime();
    // t was computed before the timer advanced, so the flag drops only after a frame that applied
    // the full scale of 1.
    if (t >= 1) doScaleIn = false;
}

void UIAcquiredAbility::StartScaleIn(float time) {
    lerpTime = time;
    timer = 0;
    doScaleIn = true;
}

void UIAcquiredAbility::OnClickAbility() {
    UIPopupManagerGame* popups = UIPopupManagerGame::Instance();
    if (!popups) return;
    UIPopupManager::PopupMiniRequest request;
    request.text = "\n" + abilityDesc;
    request.center = transform()->position() + engine::Vector3::down * kTooltipOffset;
    request.time = kTooltipTime;
    request.x = Pivot::center;
    request.y = Pivot::up;
    request.fadeout = true;
    request.titleStr = abilityName;
    request.border = true;
    request.putOnTop = true;
    request.fitInScreen = true;
    popups->ShowPopupMini(std::move(request));
}

}  // namespace drennvale
