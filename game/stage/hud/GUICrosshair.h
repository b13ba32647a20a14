#pragma once
#include <array>

#include "engine/data/Handles.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/Enums.h"

namespace engine {
class Image;
}

namespace drennvale {

// The crosshair: its look follows the weapon and whether a shot was just fired; hidden while a reload
// is prompted or under way.
class GUICrosshair : public SceneInstance<GUICrosshair> {
public:
    static constexpr int kSpriteCount = 8;

    engine::Ref<engine::Image> img;
    // At rest and firing, in pairs: pistol, shotgun, rifles, rocket launcher.
    std::array<engine::SpriteHandle, kSpriteCount> sprites;

    void Update() override;
    void Show(WeaponType weaponType, bool shot);

    // The sprite index for a weapon type, or -1 for a type without a crosshair.
    static int SpriteIndex(WeaponType weaponType, bool shot);
};

}  // namespace drennvale
