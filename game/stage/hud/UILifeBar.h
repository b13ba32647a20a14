#pragma once
#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/stage/hud/UIPoolItem.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace drennvale {

class CEnemyHealth;
class CPlayerHealth;

// A life bar: the player's (static, placed by the interface), or an enemy's following its head. Health
// just lost shows as a trail that shrinks away.
class UILifeBar : public UIPoolItem {
public:
    static constexpr float kMinFill = 0.05f;  // a living unit always shows a sliver

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Image> tmpFill;
    bool isStatic = false;
    float tmpFillStartPos = 0;  // the trail's anchored x, taken before the first frame
    engine::RoutineHandle animateFillCoroutine;
    float maxHp = 1;
    engine::Ref<CEnemyHealth> enemy;
    engine::Ref<CPlayerHealth> player;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    float hp() const { return m_Hp; }
    void SetHp(float value);

    // Follows the run's player again (after a revive or a raise of the maximum).
    void RegisterPlayer();
    // Follows an enemy from its current health; activates the bar.
    void RegisterEnemy(CEnemyHealth* health);
    void DeregisterEnemy();

private:
    engine::Routine AnimateFill(float amount, float newValue);
    void StopTrail();

    float m_Hp = 0;
    bool m_StartPosTaken = false;
};

}  // namespace drennvale
