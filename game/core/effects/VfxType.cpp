/*
 * Pairs each enumerator with its printed name and leaves the lookup to EnumName, so a new kind
 * needs an entry here as well as a higher kVfxTypeCount.
 */
#include "game/core/effects/VfxType.h"

#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace drennvale {

std::string ToString(VfxType value) {
    using enum VfxType;
    static constexpr std::pair<VfxType, std::string_view> names[] = {
        {BulletCase, "BulletCase"},
        {BulletHole, "BulletHole"},
        {BarrelExplosion, "BarrelExplosion"},
        {GenericExplosion, "GenericExplosion"},
        {Hit, "Hit"},
        {ActiveImpact, "ActiveImpact"},
        {PassiveImpact, "PassiveImpact"},
        {Muzzle, "Muzzle"},
        {Spark, "Spark"},
    };
    return EnumName(value, names);
}

}  // namespace drennvale
