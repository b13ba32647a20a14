/*
 * Carries out the overlay's debug commands. Stage and enemy commands go to the managers' current
 * instances, while god mode and the frame-rate index are process-wide state that outlasts this
 * component. The god mode label is polled in Update; the input label is written only on waking and
 * on a toggle made here. ApplyDebugButtons carries `showingDebugBtns` over to the object and both
 * buttons.
 */
#include "game/devtools/DebugHUD.h"

#include <array>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/QualitySettings.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/combat/InputDrag.h"
#include "game/core/utilities/Const.h"
#include "game/stage/EnemiesManager.h"
#include "game/stage/StageManager.h"

namespace drennvale {
namespace {

// Target frame rates of the cycle by index; -1 is the platform's default.
constexpr std::array kFrameRates{-1, 5, 15, 30};

// Switches the button's whole game object; a reference that yields null is skipped.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void DebugHUD::Awake() {
    SetShown(showDebugBtn, false);
    SetShown(hideDebugBtn, false);
    ShowInputMode();
    gameObject()->SetActive(false);
}

void DebugHUD::Start() { ApplyDebugButtons(); }

void DebugHUD::Update() {
    engine::Text* label = godModeText.get();
    if (!label) return;
    // Written only when it changes: the label is read every frame.
    const char* shown = Const::godMode ? "godMode: ON" : "godMode: OFF";
    if (label->text() != shown) label->SetText(shown);
}

// Without a stage manager the press only logs a warning.
void DebugHUD::OnPrevStage() {
    if (StageManager* stages = StageManager::Instance())
        stages->OnPrevStage();
    else
        engine::Log::Warning("DebugHUD> no stage manager loaded");
}

void DebugHUD::OnNextStage() {
    if (StageManager* stages = StageManager::Instance())
        stages->OnNextStage();
    else
        engine::Log::Warning("DebugHUD> no stage manager loaded");
}

void DebugHUD::OnKillAll() {
    if (EnemiesManager* enemies = EnemiesManager::Instance())
        enemies->OnKillAllEnemies();
    else
        engine::Log::Warning("DebugHUD> no enemies manager loaded");
}

// Flips the flag alone; Update brings the label in line.
void DebugHUD::OnToggleGodMode() { Const::godMode = !Const::godMode; }

void DebugHUD::OnCycleFps() {
    // With vsync on, the display's refresh would pace the frames instead of the target rate.
    engine::QualitySettings::SetVSyncCount(0);
    // From 0 the first press selects index 1, a rate of 5; from 3 it wraps to 0, the platform
    // default.
    fpsId = (fpsId + 1) % static_cast<int>(kFrameRates.size());
    const int rate = kFrameRates[static_cast<std::size_t>(fpsId)];
    engine::Application::SetTargetFrameRate(rate);
    engine::Log::Info("fps:", rate);
}

void DebugHUD::ToggleInputMode() {
    InputDrag::SetUseOldInput(!InputDrag::UseOldInput());
    // Update doesn't touch this label, so it is rewritten here.
    ShowInputMode();
}

void DebugHUD::OnToggleDebugButtons() {
    showingDebugBtns = !showingDebugBtns;
    ApplyDebugButtons();
}

// One button is the complement of the other, so the two are never switched on together.
void DebugHUD::ApplyDebugButtons() {
    gameObject()->SetActive(showingDebugBtns);
    SetShown(hideDebugBtn, showingDebugBtns);
    SetShown(showDebugBtn, !showingDebugBtns);
}

void DebugHUD::ShowInputMode() {
    if (engine::Text* label = useOldInput.get())
        label->SetText(std::string("OLD INPUT: ") + (InputDrag::UseOldInput() ? "True" : "False"));
}

}  // namespace drennvale
