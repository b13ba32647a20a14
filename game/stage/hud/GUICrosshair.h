#pragma once
#include "game/core/singletons/SceneInstance.h"
#include "game/data/Enums.h"

namespace drennvale {

// The crosshair: its look follows the weapon and whether a shot was just fired.
class GUICrosshair : public SceneInstance<GUICrosshair> {
public:
    WeaponType weaponType = WeaponType::None;
    bool shot = false;

    void Show(WeaponType type, bool shotFired) {
        weaponType = type;
        shot = shotFired;
    }
};

}  // namespace drennvale
