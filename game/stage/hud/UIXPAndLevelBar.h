#pragma once
#include "game/core/singletons/SceneInstance.h"

namespace drennvale {

// The run's level bar: the level index within the tuning's experience thresholds and the bar's fill.
class UIXPAndLevelBar : public SceneInstance<UIXPAndLevelBar> {
public:
    float fill = 0;

    int levelId() const { return _levelId; }
    void SetLevelId(int value) { _levelId = value; }

    // The run's experience changed.
    void OnUpdateBar();
    // Level and fill rebuilt from the run's experience, without effects.
    void RestoreFromSaved();

private:
    int _levelId = 0;
};

}  // namespace drennvale
