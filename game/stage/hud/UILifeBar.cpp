/*
 * Shows health as a fill amount, with a second image that shrinks away to show the loss just
 * taken. RegisterPlayer and RegisterEnemy set maxHp before calling SetHp, which needs it for the
 * ratio; SetHp then updates the bar and starts the trail when health drops. For an enemy,
 * LateUpdate also keeps the bar at its pivot on screen unless isStatic is set.
 */
#include "game/stage/hud/UILifeBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/combat/CPlayerHealth.h"
#include "game/enemies/CEnemyHealth.h"
#include "game/stage/Game.h"
#include "game/stage/hud/MarkerCamera.h"

namespace drennvale {

using engine::Vector3;

void UILifeBar::Awake() { rectTransform = engine::RectTransform::Of(this); }

void UILifeBar::Start() {
    engine::Image* trail = tmpFill.get();
    if (!trail) {
        engine::Log::Info("could not find tmpFill");
        return;
    }
    trail->SetFillAmount(0);
    // The resting x is read only once, here or in AnimateFill, whichever comes first. AnimateFill
    // shifts the trail, so a later read would take the shifted place as the origin.
    if (!m_StartPosTaken)
        if (engine::RectTransform* rect = engine::RectTransform::Of(trail))
            tmpFillStartPos = rect->anchoredPosition().x;
    m_StartPosTaken = true;
}

void UILifeBar::StopTrail() {
    if (engine::Image* trail = tmpFill.get()) trail->SetFillAmount(0);
    StopRoutine(animateFillCoroutine);
    animateFillCoroutine = {};
}

void UILifeBar::SetHp(float value) {
    StopTrail();
    const float old = m_Hp;
    // Only a drop from positive health leaves a trail, and only while the object is active in the
    // hierarchy; healing just moves the bar.
    if (value < old && old > 0 && gameObject()->activeInHierarchy())
        animateFillCoroutine = StartRoutine(AnimateFill(old - value, value));
    m_Hp = value;
    // With no maximum there is nothing to show a share of.
    const float ratio = maxHp > 0 ? value / maxHp : 0;
    // Any health above zero fills at least kMinFill, so a nearly dead owner does not look empty;
    // zero or less gives an empty bar.
    if (engine::Image* bar = fill.get())
        bar->SetFillAmount(ratio > 0 ? engine::Mathf::Clamp(ratio, kMinFill, 1.0f) : 0);
}

engine::Routine UILifeBar::AnimateFill(float amount, float newValue) {
    engine::Image* trail = tmpFill.get();
    if (!trail) co_return;
    if (maxHp == 0) {
        engine::Log::Info("maxHp is zero");
        co_return;
    }
    // With maxHp 100 and a drop from 80 to 50, the trail starts at a fill of 0.3, shifted right by
    // half the trail's width.
    const float start = amount / maxHp;
    if (engine::RectTransform* rect = engine::RectTransform::Of(trail)) {
        if (!m_StartPosTaken) tmpFillStartPos = rect->anchoredPosition().x;
        m_StartPosTaken = true;
        // The trail begins where the remaining health ends.
        rect->SetAnchoredPosition({tmpFillStartPos + std::max(newValue, 0.0f) * rect->rect().width / maxHp, 0});
    }
    float progress = 0;
    while (progress < 1) {
        // Progress grows by 2 per second, so the trail is gone after about half a second of game
        // time.
        progress += 2 * engine::Time::deltaTime();
        // The image is fetched again each frame because it may have been destroyed while the
        // routine waited.
        if (engine::Image* image = tmpFill.get()) image->SetFillAmount(engine::Mathf::Lerp(start, 0, progress));
        co_await engine::NextFrame();
    }
}

void UILifeBar::LateUpdate() {
    if (isStatic) return;
    CEnemyHealth* followed = enemy.get();
    engine::Camera* view = MarkerCamera();
    if (!followed || !view) return;
    const engine::Transform* pivot = followed->lifebarPivot ? followed->lifebarPivot.get() : followed->transform();
    const Vector3 at = pivot->position();
    // The vector tested below runs from the pivot to the camera, so a negative dot product means
    // the pivot is in front.
    const engine::Transform* camera = view->transform();
    // Behind the camera the projection mirrors: the bar waits where it was.
    if (Vector3::Dot(camera->forward(), (camera->position() - at).normalized()) < 0)
        transform()->SetPosition(view->WorldToScreenPoint(at));
}

void UILifeBar::RegisterPlayer() {
    enemy.reset();
    Game* game = Game::Current();
    player = game ? game->player.get() : nullptr;
    if (CPlayerHealth* health = player.get()) {
        maxHp = static_cast<float>(health->maxHp());
        SetHp(static_cast<float>(health->hp()));
    }
}

void UILifeBar::RegisterEnemy(CEnemyHealth* health) {
    if (!health) return;
    maxHp = health->totalHealth;
    SetHp(health->health);
    // SetHp compares against the health of whatever the bar showed before, so a reused bar could
    // start a trail for damage this enemy never took; it is stopped here.
    StopTrail();
    enemy = health;
    player.reset();
    gameObject()->SetActive(true);
}

void UILifeBar::DeregisterEnemy() {
    enemy.reset();
    gameObject()->SetActive(false);
}

}  // namespace drennvale
