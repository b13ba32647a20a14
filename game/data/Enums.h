#pragma once
#include <string>

// The kinds shared by the definitions. The values travel in data assets, remote JSON and the backend's
// answers, so they are fixed and must never be renumbered.
namespace drennvale {

enum class EquipType : int { None = -1, Weapon = 0, Armor = 1, Helmet = 2, BackPack = 3, Tech = 4 };

enum class WeaponType : int { None = 0, Pistol = 1, Ak47 = 2, Ump45 = 3, M4a1 = 4, Shotgun = 5, Rpg = 6, M40 = 7 };

// The gaps group the kinds: foot soldiers from 1, vehicles from 30, robots and drones from 60, mechs from 80,
// turrets from 100.
enum class EnemyType : int {
    None = 0,
    Soldier = 1,
    Rocketeer = 2,
    Sniper = 3,
    Grenader = 4,
    Gunner = 5,
    ShotGun = 6,
    Flammer = 7,
    Melee = 8,
    Helicopter = 30,
    Tank = 31,
    ArmoredCar = 32,
    Chopper = 33,
    BotSpider = 60,
    BotOrb = 61,
    DroneShotgun = 62,
    DroneGunner = 63,
    MechaBiped = 80,
    MechaSpider = 81,
    TurretGatling = 100,
};

enum class BulletType : int {
    None = 0,
    Missile = 1,
    PlayerMissile = 2,
    Grenade = 3,
    Bullet = 4,
    FastBullet = 5,
    PlayerBullet = 6,
    BulletSmall = 7,
    MediumBullet = 8,
    CannonShell = 9,
    Flame = 10,
    Melee = 11,
};

// Blueprints by the equipment kind they upgrade; a run's gains count them in this order.
enum class BlueprintType : int { weapon = 0, armor = 1, helmet = 2, backpack = 3, tech = 4 };

// The value's name; a value the enumeration does not define (it may come from data) prints as its number.
std::string ToString(EquipType value);
std::string ToString(WeaponType value);
std::string ToString(EnemyType value);
std::string ToString(BulletType value);

}  // namespace drennvale
