#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/tweens/LerpType.h"
#include "game/stage/hud/UIPoolBase.h"
#include "game/stage/hud/UIPoolItem.h"

namespace engine {
class Text;
}

namespace drennvale {

class UIDamageTextPool;

// One floating text of the pool: drifts from its world point, grows and fades, then goes back.
class UIDamageText : public UIPoolItem {
public:
    engine::Ref<engine::Text> text;
    float timer = 0;
    engine::Vector2 animMove;  // pixels
    engine::Vector3 damageWorldPos;

    static const engine::MethodTable<UIDamageText>& Methods();
    void LateUpdate() override;
    // The current camera's screen point of the world point.
    engine::Vector3 damageScreenPos() const;
    // Called by name: gives the text back to the pool.
    void DeactivateText();

private:
    friend class UIDamageTextPool;
    engine::Ref<UIDamageTextPool> m_Pool;
    engine::Color m_Color = engine::Color::white;
};

// The fixed pool of floating texts (damage numbers, "Headshot!", "Critical", heals, "Level Up"). An
// exhausted pool drops the request.
class UIDamageTextPool : public UIPoolBase<UIDamageText, UIDamageTextPool> {
public:
    float animDuration = 0.4f;  // life of one text
    LerpType moveLerpType = LerpType::SmootherStep;
    engine::Vector2 moveXRange{-0.08f, 0.08f};  // fractions of the screen width
    engine::Vector2 moveYRange{0.02f, 0.04f};   // fractions of the screen height, upwards
    float moveSpeed = 3;                        // the drift is complete once the eased time reaches 1 / moveSpeed
    LerpType scaleLerpType = LerpType::EaseOut;
    engine::Vector2 scaleRange{0.6f, 1.2f};
    LerpType alphaLerpType = LerpType::EaseIn;
    engine::Vector2 alphaRange{0.7f, 1.0f};

    void ShowDamageText(const engine::Vector3& damagePos, const std::string& damageText, const engine::Color& color);

    // The grow-then-shrink rule of scale and opacity: up from x to y over the first half of the eased
    // time, then from halfway between them back down to x.
    static float Pulse(float eased, const engine::Vector2& range);
};

}  // namespace drennvale
