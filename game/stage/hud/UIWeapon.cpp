/*
 * Draws the weapon state it is handed: icon, ammunition text and one coloured image per magazine
 * slot. It keeps no counts of its own, so the caller must pass the full state on each change. The
 * button goes the other way and asks the current run to cycle the weapon.
 */
#include "game/stage/hud/UIWeapon.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/stage/Game.h"

namespace drennvale {

void UIWeapon::UpdateWeaponHUD(const SpriteRef& weaponSprite, int bulletsLeft, int fullMag, int extraBullets,
                               bool infiniteBullets) {
    engine::Image* icon = weaponIcon.get();
    // An empty sprite name keeps the present icon, and an unchanged name skips the reassignment.
    if (icon && !weaponSprite.empty() && icon->sprite().name != weaponSprite) {
        icon->SetSprite(engine::SpriteHandle{weaponSprite});
        icon->SetType(engine::Image::Type::Filled);
        icon->SetFillMethod(engine::Image::FillMethod::Horizontal);
    }

    // Magazines of four rounds or fewer never count as nearly empty.
    const bool few = fullMag > 4 && bulletsLeft < 5;
    const engine::Color& background = few ? bgFewColor : bgColor;
    const engine::Color& bullet = few ? bulletFewColor : bulletColor;
    if (engine::Image* bg = weaponBg.get()) bg->SetColor(background);
    if (engine::Image* bg = ammoBg.get()) bg->SetColor(background);
    if (icon) icon->SetColor(bullet);
    if (engine::Text* text = ammoText.get()) text->SetColor(bullet);

    if (engine::GameObject* mag = bulletMag.get()) {
        const int slots = mag->transform()->childCount();
        for (int i = 0; i < slots; ++i) {
            engine::Image* slot = mag->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>();
            // A child without an image is skipped but still uses up its index, so it leaves a gap
            // in the row.
            if (!slot) continue;
            // With 2 bullets left of 6, slots 0 and 1 take the few-bullets colour, 2 to 5 the
            // background, and from 6 on nobulletColor, transparent by default.
            slot->SetColor(i < bulletsLeft ? bullet : (i >= fullMag ? nobulletColor : background));
        }
    }

    if (engine::Text* text = ammoText.get())
        text->SetText(std::to_string(bulletsLeft) + "/" +
                      (infiniteBullets ? std::string("inf.") : std::to_string(extraBullets)));
}

void UIWeapon::Toggle(bool active) { gameObject()->SetActive(active); }

void UIWeapon::OnChangeWeapon() {
    if (Game* game = Game::Current()) game->CycleWeapon();
}

}  // namespace drennvale
