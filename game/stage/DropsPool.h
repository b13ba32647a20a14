#pragma once
#include "game/core/pools/PoolBase.h"

namespace drennvale {

// One ring pool of drops of a kind.
class DropsPool : public PoolBase<DropsPool> {};

}  // namespace drennvale
