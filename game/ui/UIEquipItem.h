#pragma once
#include "engine/ui/Image.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"

namespace drennvale {

// Base of the menu widgets that stand for one kind of equipment: its type and its icon.
class UIEquipItem : public engine::Kestrane {
public:
    EquipType itemType = EquipType::None;
    engine::Ref<engine::Image> itemIcon;

    // A click bound on the base: it only reports a widget whose type was never set.
    void OnClickButton();
};

}  // namespace drennvale
