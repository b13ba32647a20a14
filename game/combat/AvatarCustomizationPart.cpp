/*
 * Poses a worn model on the pivot it hangs from by copying three stored local values to its
 * transform on request, and puts its materials in one render queue when it wakes.
 */
#include "game/combat/AvatarCustomizationPart.h"

#include "engine/graphics/Renderer.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void AvatarCustomizationPart::Awake() {
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true))
        for (const engine::MaterialPtr& material : renderer->materials())
            if (material) material->SetRenderQueue(2200);
}

void AvatarCustomizationPart::UpdateTransform() {
    transform()->SetLocalPosition(localPosition);
    transform()->SetLocalEulerAngles(localRotation);
    transform()->SetLocalScale(localScale);
}

}  // namespace drennvale
