#pragma once
#include "game/data/GameItemData.h"

namespace drennvale {

// A backpack: the main stat is the magazine bonus in percent.
class BackpackItemData : public GameItemKind<BackpackItemData> {
public:
    BackpackItemData() { type = EquipType::BackPack; }

    template <class = void>
    static auto JsonFields() {
        return GameItemData::JsonFields();
    }
};

}  // namespace drennvale
