#pragma once
#include <string>

namespace drennvale {

// The effect kinds, one pool each.
enum class VfxType : int {
    BulletCase = 0,
    BulletHole = 1,
    BarrelExplosion = 2,
    GenericExplosion = 3,
    Hit = 4,
    ActiveImpact = 5,
    PassiveImpact = 6,
    Muzzle = 7,
    Spark = 8,
};

inline constexpr int kVfxTypeCount = 9;

// The kind's name; an undefined value prints as its number.
std::string ToString(VfxType value);

}  // namespace drennvale
