#pragma once
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The stage-clear banner; its animation asks for the perfect banner when the stage was cleared without
// a hit.
class UIStageClear : public SceneInstance<UIStageClear> {
public:
    engine::Ref<engine::Text> stageText;
    bool showPerfect = false;

    static const engine::MethodTable<UIStageClear>& Methods();
    void Awake() override;

    // Restarts the banner for the stage just cleared.
    void Show();
    void Hide();
    // Animation event of the banner.
    void OnTryShowPerfect();
};

}  // namespace drennvale
