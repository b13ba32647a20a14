/*
 * Shows the stage-clear banner and decides at that moment whether the perfect banner may follow.
 * Show stores the decision in showPerfect, and the animation event acts on it later.
 */
#include "game/stage/hud/UIStageClear.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/combat/CombatFx.h"
#include "game/stage/Game.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/UIPerfect.h"

namespace drennvale {

const engine::MethodTable<UIStageClear>& UIStageClear::Methods() {
    // The event reaches the method through this name, so the string must match the one in the
    // animation.
    static const engine::MethodTable<UIStageClear> table{{"OnTryShowPerfect", &UIStageClear::OnTryShowPerfect}};
    return table;
}

void UIStageClear::Awake() {
    SceneInstance::Awake();
    Hide();
}

void UIStageClear::Show() {
    // Off and on again, so the animation starts from the beginning.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    CombatFx::PlayFlat(Sfx::VO_Oneliner);
    const Game* game = Game::Current();
    // Without a current run the result is false, so no perfect banner is claimed.
    showPerfect = game && game->hitsCount == 0;
    const StageManager* stages = StageManager::Instance();
    // currentStage counts from 0, so 0 reads "STAGE  1"; a missing manager reads the same.
    if (engine::Text* label = stageText.get())
        label->SetText("STAGE  " + std::to_string((stages ? stages->currentStage : 0) + 1));
}

void UIStageClear::Hide() { gameObject()->SetActive(false); }

void UIStageClear::OnTryShowPerfect() {
    if (!showPerfect) return;
    if (UIPerfect* perfect = UIPerfect::Instance()) perfect->Show();
}

}  // namespace drennvale
