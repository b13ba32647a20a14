/*
 * Turns enumeration values into text for four of the shared enumerations. Each overload owns a
 * constant table and leaves the search to EnumName, which compares values row by row and falls
 * back to the number. A new enumerator therefore needs a row here to print by name.
 */
#include "game/data/Enums.h"

#include "game/data/EnumNames.h"

namespace drennvale {

std::string ToString(EquipType value) {
    // The search goes by value and not by position, which matters here because None is -1 and
    // could not index an array. An undefined value such as 9 prints as "9".
    static constexpr std::pair<EquipType, std::string_view> names[] = {
        {EquipType::None, "None"},     {EquipType::Weapon, "Weapon"},     {EquipType::Armor, "Armor"},
        {EquipType::Helmet, "Helmet"}, {EquipType::BackPack, "BackPack"}, {EquipType::Tech, "Tech"},
    };
    return EnumName(value, names);
}

std::string ToString(WeaponType value) {
    // EnumName deduces the table's length from the array, so adding a row needs no count to be
    // updated.
    static constexpr std::pair<WeaponType, std::string_view> names[] = {
        {WeaponType::None, "None"},   {WeaponType::Pistol, "Pistol"}, {WeaponType::Ak47, "Ak47"},
        {WeaponType::Ump45, "Ump45"}, {WeaponType::M4a1, "M4a1"},     {WeaponType::Shotgun, "Shotgun"},
        {WeaponType::Rpg, "Rpg"},     {WeaponType::M40, "M40"},
    };
    return EnumName(value, names);
}

std::string ToString(EnemyType value) {
    // The values jump from 8 to 30, 60, 80 and 100, so a table indexed by value would be mostly
    // holes; the pairs need just one row per kind.
    static constexpr std::pair<EnemyType, std::string_view> names[] = {
        {EnemyType::None, "None"},
        {EnemyType::Soldier, "Soldier"},
        {EnemyType::Rocketeer, "Rocketeer"},
        {EnemyType::Sniper, "Sniper"},
        {EnemyType::Grenader, "Grenader"},
        {EnemyType::Gunner, "Gunner"},
        {EnemyType::ShotGun, "ShotGun"},
        {EnemyType::Flammer, "Flammer"},
        {EnemyType::Melee, "Melee"},
        {EnemyType::Helicopter, "Helicopter"},
        {EnemyType::Tank, "Tank"},
        {EnemyType::ArmoredCar, "ArmoredCar"},
        {EnemyType::Chopper, "Chopper"},
        {EnemyType::BotSpider, "BotSpider"},
        {EnemyType::BotOrb, "BotOrb"},
        {EnemyType::DroneShotgun, "DroneShotgun"},
        {EnemyType::DroneGunner, "DroneGunner"},
        {EnemyType::MechaBiped, "MechaBiped"},
        {EnemyType::MechaSpider, "MechaSpider"},
        {EnemyType::TurretGatling, "TurretGatling"},
    };
    return EnumName(value, names);
}

std::string ToString(BulletType value) {
    // None and Melee also occur in EnemyType. The enumerations are scoped, so the argument's type
    // selects the overload and the equal names do not clash.
    static constexpr std::pair<BulletType, std::string_view> names[] = {
        {BulletType::None, "None"},
        {BulletType::Missile, "Missile"},
        {BulletType::PlayerMissile, "PlayerMissile"},
        {BulletType::Grenade, "Grenade"},
        {BulletType::Bullet, "Bullet"},
        {BulletType::FastBullet, "FastBullet"},
        {BulletType::PlayerBullet, "PlayerBullet"},
        {BulletType::BulletSmall, "BulletSmall"},
        {BulletType::MediumBullet, "MediumBullet"},
        {BulletType::CannonShell, "CannonShell"},
        {BulletType::Flame, "Flame"},
        {BulletType::Melee, "Melee"},
    };
    return EnumName(value, names);
}

}  // namespace drennvale
