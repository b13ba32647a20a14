/*
 * Floats short texts over world points by reusing a fixed set of items. ShowDamageText takes a
 * free item, gives it a point, a colour and a random drift, and schedules DeactivateText by name.
 * Until that call returns the item, its LateUpdate moves, scales and fades it using the pool's
 * settings.
 */
#include "game/stage/hud/UIDamageTextPool.h"

#include "engine/app/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "engine/world/Transform.h"
#include "game/core/utilities/Utils.h"
#include "game/stage/hud/MarkerCamera.h"

namespace drennvale {

using engine::Mathf;
using engine::Vector3;

// The name in this table must stay the same as the string ShowDamageText passes to Invoke.
const engine::MethodTable<UIDamageText>& UIDamageText::Methods() {
    static const engine::MethodTable<UIDamageText> table{{"DeactivateText", &UIDamageText::DeactivateText}};
    return table;
}

Vector3 UIDamageText::damageScreenPos() const {
    engine::Camera* view = MarkerCamera();
    return view ? view->WorldToScreenPoint(damageWorldPos) : Vector3::zero;
}

void UIDamageText::DeactivateText() {
    if (UIDamageTextPool* pool = UIDamageTextPool::Instance()) pool->DeactiveItem(this);
}

void UIDamageText::LateUpdate() {
    // Set by ShowDamageText, so an item that has not been shown yet does nothing here.
    const UIDamageTextPool* pool = m_Pool.get();
    if (!pool) return;
    timer += engine::Time::deltaTime();
    const float p = pool->animDuration > 0 ? Mathf::Clamp01(timer / pool->animDuration) : 1.0f;

    // With moveSpeed 3, an eased time of 0.2 gives 0.6, so 60 percent of the drift is already
    // done.
    const float m = Utils::GetLerpTime(p, pool->moveLerpType) * pool->moveSpeed;
    // The world point is projected again every frame, so the text stays with it when the camera
    // moves.
    const Vector3 screen = damageScreenPos();
    transform()->SetPosition(
        {screen.x + Mathf::Lerp(0, animMove.x, m), screen.y + Mathf::Lerp(0, animMove.y, m), screen.z});

    const float scale = UIDamageTextPool::Pulse(Utils::GetLerpTime(p, pool->scaleLerpType), pool->scaleRange);
    transform()->SetLocalScale({scale, scale, scale});
    if (engine::Text* label = text.get()) {
        const float alpha = UIDamageTextPool::Pulse(Utils::GetLerpTime(p, pool->alphaLerpType), pool->alphaRange);
        // The pulse replaces the alpha of the colour given to ShowDamageText; only its red, green
        // and blue are kept.
        label->SetColor({m_Color.r, m_Color.g, m_Color.b, alpha});
    }
}

// For the range 0.6 to 1.2, an eased time of 0.25 gives 0.9, 0.5 gives 1.2, just past 0.5 gives
// about 0.9, and 1 gives 0.6.
float UIDamageTextPool::Pulse(float eased, const engine::Vector2& range) {
    // Past the middle the factor restarts from the eased time itself, not from 0, so the value drops to
    // halfway at once: the authored look of these numbers.
    return eased <= 0.5f ? Mathf::Lerp(range.x, range.y, 2 * eased) : Mathf::Lerp(range.y, range.x, eased);
}

void UIDamageTextPool::ShowDamageText(const Vector3& damagePos, const std::string& damageText,
                                      const engine::Color& color) {
    UIDamageText* item = TakeFirst();
    if (!item) return;
    item->gameObject()->SetActive(true);
    item->m_Pool = this;
    item->damageWorldPos = damagePos;
    item->transform()->SetPosition(item->damageScreenPos());
    item->m_Color = color;
    if (engine::Text* text = item->text.get()) {
        text->SetText(damageText);
        text->SetColor(color);
    }
    item->timer = 0;
    // The drift is picked once per showing and scaled by the screen: at a width of 1000 pixels the
    // default range gives -80 to 80 sideways.
    item->animMove = {engine::Random::Range(moveXRange.x, moveXRange.y) * static_cast<float>(engine::Screen::width()),
                      engine::Random::Range(moveYRange.x, moveYRange.y) * static_cast<float>(engine::Screen::height())};
    item->Invoke("DeactivateText", animDuration);
}

}  // namespace drennvale
