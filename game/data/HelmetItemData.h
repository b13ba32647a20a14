#pragma once
#include "game/data/GameItemData.h"

namespace drennvale {

// A helmet: the main stat is hit points added to the player's maximum.
class HelmetItemData : public GameItemKind<HelmetItemData> {
public:
    HelmetItemData() { type = EquipType::Helmet; }

    template <class = void>
    static auto JsonFields() {
        return GameItemData::JsonFields();
    }
};

}  // namespace drennvale
