#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// The run's level bar: the run's experience fills it step by step through the tuning's cumulative
// thresholds; each full bar raises the run level, floats "Level Up" above the player and opens the
// ability choice.
class UIXPAndLevelBar : public SceneInstance<UIXPAndLevelBar> {
public:
    static constexpr char kShowLevelUpPopup[] = "ShowLevelUpPopup";
    static constexpr float kFillSpeed = 2.0f;   // one full animation lasts 1 / kFillSpeed seconds
    static constexpr float kPopupDelay = 0.7f;  // from the full bar to the choice
    static constexpr float kTextHeight = 0.8f;  // the "Level Up" text above the player

    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> levelNumText;
    engine::RoutineHandle animateFillCoroutine;

    static const engine::MethodTable<UIXPAndLevelBar>& Methods();

    // Empty, at level 1.
    void Awake() override;

    // 0 .. the table's length, which is the maximum level.
    int levelId() const { return _levelId; }
    void SetLevelId(int value);

    // Animates the bar toward the run's current experience.
    void OnUpdateBar();
    // Level and fill rebuilt from the run's experience at once, without text, heal or popup.
    void RestoreFromSaved();
    // Called by name: the Regenerate heal, the ability choice and its first-time hint.
    void ShowLevelUpPopup();
    void StopFillAnimation();
    void Toggle(bool active);

    float fillAmount() const;

private:
    const std::vector<float>* Levels() const;
    // The fill toward `x` within the current level; 1 at the maximum.
    float TargetFill(const std::vector<float>& levels, float x) const;
    void SetFill(float value);
    void LevelUp();
    engine::Routine AnimateFill(float from, float target);

    int _levelId = 0;
};

}  // namespace drennvale
