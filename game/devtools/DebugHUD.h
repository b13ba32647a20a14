#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace drennvale {

// The developers' on-device overlay: stage skipping, killing the stage's enemies, god mode, the frame-rate
// cycle and the aiming-input switch. It hides itself when it wakes; once the scene switches it on, its two
// buttons show and hide it.
class DebugHUD : public engine::Kestrane {
public:
    engine::Ref<engine::Text> godModeText;
    engine::Ref<engine::Button> showDebugBtn;
    engine::Ref<engine::Button> hideDebugBtn;
    engine::Ref<engine::Text> useOldInput;
    bool showingDebugBtns = false;
    // Index in the frame-rate cycle, for the whole process.
    static inline int fpsId = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPrevStage();
    void OnNextStage();
    void OnKillAll();
    void OnToggleGodMode();
    void OnCycleFps();
    void ToggleInputMode();
    void OnToggleDebugButtons();

    // Back to a fresh start (between tests).
    static void ResetStatics() { fpsId = 0; }

private:
    void ApplyDebugButtons();
    void ShowInputMode();
};

}  // namespace drennvale
