/*
 * Gives the bubble a material of its own, so that ToggleColor changes all its renderers at once
 * and leaves the shared original as it was.
 */
#include "game/combat/CPlayerShield.h"

#include "engine/graphics/Renderer.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void CPlayerShield::Awake() {
    const auto renderers = GetComponentsInChildren<engine::Renderer>(true);
    if (renderers.empty() || !renderers.front()->sharedMaterial()) return;
    mat = engine::Material::Copy(*renderers.front()->sharedMaterial());
    for (engine::Renderer* renderer : renderers) renderer->SetSharedMaterial(mat);
    // Read once before any blink, so repeated blinks cannot add up.
    defaultBrightness = mat->GetFloat(brightnessId);
}

void CPlayerShield::ToggleColor(bool blink) {
    if (mat) mat->SetFloat(brightnessId, blink ? 2 * defaultBrightness : defaultBrightness);
}

}  // namespace drennvale
