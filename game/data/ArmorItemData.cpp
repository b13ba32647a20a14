/*
 * Decides by the kind of hit whether an armour's resistance applies, and scales the damage when it
 * does.
 */
#include "game/data/ArmorItemData.h"

namespace drennvale {

bool ArmorItemData::Covers(bool explosion) const {
    switch (resistanceType) {
        case ResistanceType::General: return true;
        case ResistanceType::Exposion: return explosion;
        case ResistanceType::Projectile: return !explosion;
        case ResistanceType::None: break;
    }
    return false;
}

float ArmorItemData::ApplyResistance(float damage, bool explosion) const {
    // With resistanceAmount 0.15, a covered hit of 200 leaves 170.
    return Covers(explosion) ? damage - damage * resistanceAmount : damage;
}

}  // namespace drennvale
