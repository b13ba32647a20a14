#pragma once
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/core/singletons/SceneInstance.h"

namespace engine {
class Text;
}

namespace drennvale {

// The stage-clear banner; the perfect banner follows it when the player took no hit in the stage.
class UIStageClear : public SceneInstance<UIStageClear> {
public:
    engine::Ref<engine::Text> stageText;
    bool showPerfect = false;

    static const engine::MethodTable<UIStageClear>& Methods();

    void Awake() override;

    // Restarts the banner for the stage just cleared: "STAGE  " and its number.
    void Show();
    void Hide();
    // The banner animation's event.
    void OnTryShowPerfect();
};

}  // namespace drennvale
