/*
 * Turns a hint kind into its name through a fixed table of value and name pairs handed to
 * EnumName. The names double as first-time keys, so renaming one here would stop it matching a
 * flag already stored under the old name.
 */
#include "game/data/NPCData.h"

#include "game/data/EnumNames.h"

namespace drennvale {

std::string ToString(NPCDialogType value) {
    // The enum values have wide gaps (1 is followed by 50, 63 by 100), so each row carries its
    // value instead of relying on its position. A new enumerator needs its own row, or it prints
    // as a number: 50 gives "FirstHitGrenade", while 2, which is not defined, gives "2".
    static constexpr std::pair<NPCDialogType, std::string_view> names[] = {
        {NPCDialogType::None, "None"},
        {NPCDialogType::Welcome, "Welcome"},
        {NPCDialogType::FirstHitGrenade, "FirstHitGrenade"},
        {NPCDialogType::FirstHitRocket, "FirstHitRocket"},
        {NPCDialogType::FirstHitMelee, "FirstHitMelee"},
        {NPCDialogType::FirstHitArmored, "FirstHitArmored"},
        {NPCDialogType::FirstHitTank, "FirstHitTank"},
        {NPCDialogType::FirstHitFlame, "FirstHitFlame"},
        {NPCDialogType::FirstHitSniper, "FirstHitSniper"},
        {NPCDialogType::FirstHitGunner, "FirstHitGunner"},
        {NPCDialogType::FirstHitShotgun, "FirstHitShotgun"},
        {NPCDialogType::FirstHitBotOrb, "FirstHitBotOrb"},
        {NPCDialogType::FirstHitBotSpider, "FirstHitBotSpider"},
        {NPCDialogType::FirstHitTurretGatling, "FirstHitTurretGatling"},
        {NPCDialogType::FirstHitMechaBiped, "FirstHitMechaBiped"},
        {NPCDialogType::FirstHitMechaSpider, "FirstHitMechaSpider"},
        {NPCDialogType::FirstKillSoldier, "FirstKillSoldier"},
        {NPCDialogType::FirstKillArmored, "FirstKillArmored"},
        {NPCDialogType::FirstUILevelUp, "FirstUILevelUp"},
        {NPCDialogType::FirstUIRevive, "FirstUIRevive"},
        {NPCDialogType::FirstAreaProgressGt10, "FirstAreaProgressGt10"},
        {NPCDialogType::FirstAreaProgressGt40, "FirstAreaProgressGt40"},
        {NPCDialogType::FirstAreaProgressGt70, "FirstAreaProgressGt70"},
        {NPCDialogType::Soldier, "Soldier"},
        {NPCDialogType::Rocketeer, "Rocketeer"},
        {NPCDialogType::Grenader, "Grenader"},
        {NPCDialogType::Sniper, "Sniper"},
        {NPCDialogType::ExplodingBarrels, "ExplodingBarrels"},
    };
    return EnumName(value, names);
}

}  // namespace drennvale
