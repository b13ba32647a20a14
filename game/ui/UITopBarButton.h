#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/ui/TopBarButtonType.h"

namespace drennvale {

// One counter of the top bar. Gains fly currency icons in and then count up; losses show the amount
// lost and the new value at once.
class UITopBarButton : public engine::Kestrane {
public:
    static constexpr float kTimerPeriod = 0.5f;
    static constexpr float kCountUpSpeed = 2;  // a count-up lasts half a second of real time

    TopBarButtonType btnType = TopBarButtonType::Level;
    engine::Ref<engine::Text> btnText;
    // The energy refill timer; shown on the Energy counter only.
    engine::Ref<engine::Text> sndText;
    engine::Ref<engine::Image> fill;
    // Where a gain's icons fly to.
    engine::Ref<engine::Image> icon;
    // The value the counter last settled on (SC, HC, Energy).
    int cachedValue = 0;

    static const engine::MethodTable<UITopBarButton>& Methods();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateButton(bool animate);
    // Bound to the counter's tap.
    void OnClickButton();

    // "1:05:09" from an hour up, else "05:09"; a negative time reads 00:00.
    static std::string FormatRefill(std::int64_t milliseconds);
    // The level counter's fill for a level index and an experience total.
    static float LevelFill(int level, std::int64_t xp);

private:
    void UpdateOrAnimate(int amount, bool animate, int div);
    void SetValue(float value, int div);
    engine::Routine IncrementAnimation(int start, int end, int div);
    void UpdateFuelTimer();
    int CurrentValue() const;
    engine::Vector3 IconPosition() const;

    engine::RoutineHandle m_CountUp;
};

}  // namespace drennvale
