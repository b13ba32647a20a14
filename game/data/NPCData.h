#pragma once
#include <string>
#include <tuple>

#include "engine/data/JsonField.h"

namespace drennvale {

// The in-stage hint kinds; a value's name is its first-time key.
enum class NPCDialogType : int {
    None = 0,
    Welcome = 1,
    FirstHitGrenade = 50,
    FirstHitRocket = 51,
    FirstHitMelee = 52,
    FirstHitArmored = 53,
    FirstHitTank = 54,
    FirstHitFlame = 55,
    FirstHitSniper = 56,
    FirstHitGunner = 57,
    FirstHitShotgun = 58,
    FirstHitBotOrb = 59,
    FirstHitBotSpider = 60,
    FirstHitTurretGatling = 61,
    FirstHitMechaBiped = 62,
    FirstHitMechaSpider = 63,
    FirstKillSoldier = 100,
    FirstKillArmored = 101,
    FirstUILevelUp = 200,
    FirstUIRevive = 201,
    FirstAreaProgressGt10 = 202,
    FirstAreaProgressGt40 = 203,
    FirstAreaProgressGt70 = 204,
    Soldier = 500,
    Rocketeer = 501,
    Grenader = 502,
    Sniper = 503,
    ExplodingBarrels = 600,
};

// The kind's name, which is its first-time key; an undefined value prints as its number.
std::string ToString(NPCDialogType value);

// One hint asset: the kind and its message.
class NPCData {
public:
    NPCDialogType npcDialogType = NPCDialogType::None;
    std::string npcMsg;

    template <class = void>
    static auto JsonFields() {
        return std::tuple{engine::Field("npcDialogType", &NPCData::npcDialogType),
                          engine::Field("npcMsg", &NPCData::npcMsg)};
    }
};

}  // namespace drennvale
