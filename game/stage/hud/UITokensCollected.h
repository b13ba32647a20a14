#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The run's collected tokens (its soft currency).
class UITokensCollected : public SceneInstance<UITokensCollected> {
public:
    engine::Ref<engine::Text> tokensText;

    void Awake() override;

    int tokensCollected() const { return _tokensCollected; }
    void SetTokensCollected(int value);

private:
    int _tokensCollected = 0;
};

}  // namespace drennvale
