#pragma once
#include <string>

namespace drennvale {

// Sound-effect ids. The values are the ids the sound assets carry, so they never change; the gaps group
// them: drops 30, voice lines 50 (flat), weapon shots 100 and handling 130, impacts 200, the explosion
// 230, shooting targets 290, the freeze shock 400, interface sounds 500 (flat).
enum class Sfx : int {
    None = 0,
    DropSpawnXP = 30,
    DropSpawnItem = 31,
    DropSpawnBlueprint = 32,
    DropCollect = 33,
    VO_StageClear = 50,
    VO_Perfect = 51,
    VO_Pain = 52,
    VO_Health = 53,
    VO_Oneliner = 54,
    VO_Surprise = 55,
    VO_PickupAmmo = 56,
    VO_PickupWeapon = 57,
    VO_Headshot = 58,
    VO_Reload = 59,
    WeaponShot_Ak = 100,
    WeaponShot_M4 = 101,
    WeaponShot_Pistol = 102,
    WeaponShot_Grenade = 103,
    WeaponShot_Nuke = 104,
    WeaponShot_ShotGun = 105,
    WeaponShot_UMP45 = 106,
    WeaponShot_RPG = 107,
    WeaponShot_M40 = 108,
    WeaponShot_Cannon = 109,
    WeaponReload = 130,
    WeaponPick = 131,
    WeaponDrop = 132,
    WeaponNoBullet = 133,
    ImpactCommon = 200,
    ImpactMetal = 201,
    ImpactMeat = 202,
    ImpactExit = 203,
    ImpactMelee = 204,
    ImpactGrenade = 205,
    ImpactBulletCase = 206,
    Explosion = 230,
    DummyTargetUp = 290,
    DummyTargetDown = 291,
    Electroshock = 400,
    UIPopupClose = 500,
    UIButtonBuy = 501,
    UIButtonGeneric = 502,
    UIAreaProgress = 503,
    UICrateOpen = 504,
    UICrateShake = 505,
};

// The id's name ("WeaponShot_Ak"); an id the enumeration does not define (it may come from data) prints
// as its number.
std::string ToString(Sfx value);

}  // namespace drennvale
