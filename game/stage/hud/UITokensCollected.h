#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The run's soft currency collected so far.
class UITokensCollected : public SceneInstance<UITokensCollected> {
public:
    engine::Ref<engine::Text> tokensText;

    void Awake() override;

    int tokensCollected() const { return _tokensCollected; }
    void SetTokensCollected(int value);
    // Shows or hides the widget when that differs from its state.
    void Toggle(bool active);

private:
    int _tokensCollected = 0;
};

}  // namespace drennvale
