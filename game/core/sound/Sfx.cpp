/*
 * Turns a sound id into readable text by handing a fixed table of id and name pairs to EnumName.
 * SoundFxManager uses the result in its log message for an id that has no loaded sound. The
 * function keeps no state apart from the constant table, so it can be called at any time.
 */
#include "game/core/sound/Sfx.h"

#include <string_view>
#include <utility>

#include "game/data/EnumNames.h"

namespace drennvale {

std::string ToString(Sfx value) {
    using enum Sfx;
    // The ids have gaps (33 is followed by 50), so each name is paired with its id rather than
    // found by position. Every id of the enumeration has a row here; a new one needs its own row,
    // or it prints as a number. WeaponShot_Ak, for example, is matched by its value 100, not by
    // its place in the table.
    static constexpr std::pair<Sfx, std::string_view> names[] = {
        {None, "None"},
        {DropSpawnXP, "DropSpawnXP"},
        {DropSpawnItem, "DropSpawnItem"},
        {DropSpawnBlueprint, "DropSpawnBlueprint"},
        {DropCollect, "DropCollect"},
        {VO_StageClear, "VO_StageClear"},
        {VO_Perfect, "VO_Perfect"},
        {VO_Pain, "VO_Pain"},
        {VO_Health, "VO_Health"},
        {VO_Oneliner, "VO_Oneliner"},
        {VO_Surprise, "VO_Surprise"},
        {VO_PickupAmmo, "VO_PickupAmmo"},
        {VO_PickupWeapon, "VO_PickupWeapon"},
        {VO_Headshot, "VO_Headshot"},
        {VO_Reload, "VO_Reload"},
        {WeaponShot_Ak, "WeaponShot_Ak"},
        {WeaponShot_M4, "WeaponShot_M4"},
        {WeaponShot_Pistol, "WeaponShot_Pistol"},
        {WeaponShot_Grenade, "WeaponShot_Grenade"},
        {WeaponShot_Nuke, "WeaponShot_Nuke"},
        {WeaponShot_ShotGun, "WeaponShot_ShotGun"},
        {WeaponShot_UMP45, "WeaponShot_UMP45"},
        {WeaponShot_RPG, "WeaponShot_RPG"},
        {WeaponShot_M40, "WeaponShot_M40"},
        {WeaponShot_Cannon, "WeaponShot_Cannon"},
        {WeaponReload, "WeaponReload"},
        {WeaponPick, "WeaponPick"},
        {WeaponDrop, "WeaponDrop"},
        {WeaponNoBullet, "WeaponNoBullet"},
        {ImpactCommon, "ImpactCommon"},
        {ImpactMetal, "ImpactMetal"},
        {ImpactMeat, "ImpactMeat"},
        {ImpactExit, "ImpactExit"},
        {ImpactMelee, "ImpactMelee"},
        {ImpactGrenade, "ImpactGrenade"},
        {ImpactBulletCase, "ImpactBulletCase"},
        {Explosion, "Explosion"},
        {DummyTargetUp, "DummyTargetUp"},
        {DummyTargetDown, "DummyTargetDown"},
        {Electroshock, "Electroshock"},
        {UIPopupClose, "UIPopupClose"},
        {UIButtonBuy, "UIButtonBuy"},
        {UIButtonGeneric, "UIButtonGeneric"},
        {UIAreaProgress, "UIAreaProgress"},
        {UICrateOpen, "UICrateOpen"},
        {UICrateShake, "UICrateShake"},
    };
    return EnumName(value, names);
}

}  // namespace drennvale
