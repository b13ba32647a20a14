#pragma once
#include <tuple>

#include "game/data/GameItemData.h"

namespace drennvale {

// An armour: the main stat is hit points added to the player's maximum; its resistance removes a fraction
// of the hits its type covers.
class ArmorItemData : public GameItemKind<ArmorItemData> {
public:
    enum class ResistanceType : int { None = 0, General = 1, Exposion = 2, Projectile = 3 };

    ArmorItemData() { type = EquipType::Armor; }

    ResistanceType resistanceType = ResistanceType::None;
    float resistanceAmount = 0;  // fraction of the damage removed, 0.15 = 15 %

    // General covers every hit, Exposion explosions only, Projectile every hit but explosions, None nothing.
    bool Covers(bool explosion) const;
    // The damage left of a hit after this armour.
    float ApplyResistance(float damage, bool explosion) const;

    template <class = void>
    static auto JsonFields() {
        return std::tuple_cat(GameItemData::JsonFields(),
                              std::tuple{
                                  engine::Field("resistanceType", &ArmorItemData::resistanceType),
                                  engine::Field("resistanceAmount", &ArmorItemData::resistanceAmount),
                              });
    }
};

}  // namespace drennvale
