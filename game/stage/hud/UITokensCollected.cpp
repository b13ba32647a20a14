#include "game/stage/hud/UITokensCollected.h"

#include <string>

#include "engine/ui/Text.h"

namespace drennvale {

void UITokensCollected::Awake() {
    SceneInstance<UITokensCollected>::Awake();
    SetTokensCollected(0);
}

void UITokensCollected::SetTokensCollected(int value) {
    _tokensCollected = value;
    if (engine::Text* label = tokensText.get()) label->SetText(std::to_string(value));
}

}  // namespace drennvale
