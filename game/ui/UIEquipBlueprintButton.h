#pragma once
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"
#include "game/ui/UIEquipItem.h"

namespace drennvale {

// The counter of one blueprint kind on the equipment screen.
class UIEquipBlueprintButton : public UIEquipItem {
public:
    BlueprintType blueprintType = BlueprintType::weapon;
    engine::Ref<engine::Text> itemAmount;

    // The owned count with thousands separators ("x6,000,000,000") and the kind's icon.
    void UpdateData();
};

}  // namespace drennvale
