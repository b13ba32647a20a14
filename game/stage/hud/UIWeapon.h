#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/AssetHandles.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// The weapon and ammunition widget of the in-stage interface.
class UIWeapon : public SceneInstance<UIWeapon> {
public:
    engine::Ref<engine::Image> weaponBg, ammoBg, weaponIcon;
    engine::Ref<engine::Text> ammoText;
    engine::Color bulletColor = engine::Color::white;
    engine::Color bulletFewColor = engine::Color::red;
    engine::Color bgColor = engine::Color::black;
    engine::Color bgFewColor = engine::Color::black;
    // Its children carry one image per magazine slot.
    engine::Ref<engine::GameObject> bulletMag;
    engine::Color nobulletColor{0, 0, 0, 0};

    void UpdateWeaponHUD(const SpriteRef& weaponSprite, int bulletsLeft, int fullMag, int extraBullets,
                         bool infiniteBullets);
    void Toggle(bool active);
    // The widget's button: the run cycles the carried weapon.
    void OnChangeWeapon();
};

}  // namespace drennvale
