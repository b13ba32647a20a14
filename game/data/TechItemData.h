#pragma once
#include <tuple>

#include "game/data/GameItemData.h"

namespace drennvale {

// A tech module: the main stat is a damage bonus against one kind of attack.
class TechItemData : public GameItemKind<TechItemData> {
public:
    enum class AttackTypeBonus : int { melee = 0, range = 1, air = 2, ground = 3 };

    TechItemData() { type = EquipType::Tech; }

    AttackTypeBonus attackTypeBonus = AttackTypeBonus::melee;

    template <class = void>
    static auto JsonFields() {
        return std::tuple_cat(GameItemData::JsonFields(),
                              std::tuple{engine::Field("attackTypeBonus", &TechItemData::attackTypeBonus)});
    }
};

}  // namespace drennvale
