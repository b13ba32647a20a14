#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The count of enemies still to defeat in the stage.
class UIRemainingEnemies : public SceneInstance<UIRemainingEnemies> {
public:
    engine::Ref<engine::Text> text;

    // Shows the run's enemy count; called whenever the run writes it.
    void UpdateCount();
};

}  // namespace drennvale
