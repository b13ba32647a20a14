/*
 * Collects the graphics once on waking, then rewrites their alpha every frame from the button's
 * state. Graphics added later are not dimmed.
 */
#include "game/core/UIBtnAlphaChildren.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void UIBtnAlphaChildren::Awake() {
    m_Button = GetComponent<engine::Button>();
    m_Graphics.clear();
    for (engine::Graphic* graphic : GetComponentsInChildren<engine::Graphic>(false)) m_Graphics.emplace_back(graphic);
}

void UIBtnAlphaChildren::Update() {
    const engine::Button* button = m_Button.get();
    if (!button) return;
    const float alpha = button->interactable() ? 1.0f : kDisabledAlpha;
    for (auto& ref : m_Graphics) {
        engine::Graphic* graphic = ref.get();
        if (!graphic) continue;
        engine::Color color = graphic->color();
        // Only alpha is replaced, so a tint set elsewhere survives while an alpha set elsewhere is
        // overwritten.
        color.a = alpha;
        graphic->SetColor(color);
    }
}

}  // namespace drennvale
