#pragma once
#include "game/combat/HealthManager.h"

namespace drennvale {

// The enemy's health component: the damage receiver the player's shots and blasts reach.
class CEnemyHealth : public HealthManager {};

}  // namespace drennvale
