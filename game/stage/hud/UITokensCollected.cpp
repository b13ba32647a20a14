/*
 * Keeps the collected amount and its label in step by sending each change through one setter.
 */
#include "game/stage/hud/UITokensCollected.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void UITokensCollected::Awake() {
    SceneInstance::Awake();
    // Replaces the label's text from the scene with the starting 0.
    SetTokensCollected(0);
}

void UITokensCollected::SetTokensCollected(int value) {
    // The amount is stored even without a label, so tokensCollected() stays right.
    _tokensCollected = value;
    if (engine::Text* label = tokensText.get()) label->SetText(std::to_string(value));
}

void UITokensCollected::Toggle(bool active) {
    if (gameObject()->activeSelf() != active) gameObject()->SetActive(active);
}

}  // namespace drennvale
