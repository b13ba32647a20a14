#pragma once
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The stage number, following the stage manager from the frame the next stage loads.
class UIStageCounter : public SceneInstance<UIStageCounter> {
public:
    engine::Ref<engine::Text> stageText;

    void Update() override { UpdateCount(); }
    void UpdateCount();

private:
    int m_Shown = -1;  // the text is rebuilt only when the number changes
};

}  // namespace drennvale
