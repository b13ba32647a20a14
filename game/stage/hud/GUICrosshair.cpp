/*
 * Chooses the crosshair sprite from weapon and firing state, and turns the image off while a
 * reload is shown. Show changes only the sprite and Update only the enabled flag, so a sprite set
 * during a reload appears once the image is enabled again.
 */
#include "game/stage/hud/GUICrosshair.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/stage/hud/GUIReloadCTA.h"
#include "game/stage/hud/GUIReloadIndicator.h"

namespace drennvale {

int GUICrosshair::SpriteIndex(WeaponType weaponType, bool shot) {
    // Each pair holds rest at the even index and firing at the odd one: a firing shotgun gives 2 +
    // 1 = 3.
    const int firing = shot ? 1 : 0;
    switch (weaponType) {
        case WeaponType::Pistol: return 0 + firing;
        case WeaponType::Shotgun: return 2 + firing;
        case WeaponType::Ak47:
        case WeaponType::Ump45:
        case WeaponType::M4a1:
        case WeaponType::M40: return 4 + firing;
        case WeaponType::Rpg: return 6 + firing;
        default: return -1;
    }
}

void GUICrosshair::Show(WeaponType weaponType, bool shot) {
    const int index = SpriteIndex(weaponType, shot);
    // Returning here keeps the previous sprite and avoids indexing the array with -1.
    if (index < 0) {
        engine::Log::Info("undefined weaponType ", ToString(weaponType));
        return;
    }
    const engine::SpriteHandle& look = sprites[static_cast<size_t>(index)];
    if (engine::Image* image = img.get(); image && image->sprite() != look) image->SetSprite(look);
}

void GUICrosshair::Update() {
    const GUIReloadIndicator* indicator = GUIReloadIndicator::Instance();
    const GUIReloadCTA* prompt = GUIReloadCTA::Instance();
    const bool reloading = (indicator && indicator->IsShowing()) || (prompt && prompt->IsShowing());
    if (engine::Image* image = img.get(); image && image->enabled() == reloading) image->SetEnabled(!reloading);
}

}  // namespace drennvale
