/*
 * Keeps the button's image in step with its pressed flag, changing the sprite only when it
 * differs.
 */
#include "game/stage/hud/GUIFireBtn.h"

#include "engine/ui/Image.h"

namespace drennvale {

void GUIFireBtn::OnEnable() {
    // Drops a press left from before the button was disabled.
    pressed = false;
    if (engine::Image* image = img.get()) image->SetSprite(triggerOff);
}

void GUIFireBtn::Update() {
    engine::Image* image = img.get();
    if (!image) return;
    const engine::SpriteHandle& look = pressed ? triggerOn : triggerOff;
    if (image->sprite() != look) image->SetSprite(look);
}

}  // namespace drennvale
