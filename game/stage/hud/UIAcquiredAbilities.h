#pragma once
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

class UIAcquiredAbility;

// The panel of the abilities acquired in the run, shown one after another on real time.
class UIAcquiredAbilities : public engine::Kestrane {
public:
    float waitBetweenAbilities = 0.1f;
    // Every item below the panel, inactive ones included: the most abilities it can show.
    std::vector<engine::Ref<UIAcquiredAbility>> items;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowAbilities();
};

}  // namespace drennvale
