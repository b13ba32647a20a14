/*
 * Polls the stage manager and rewrites the label only when needed.
 */
#include "game/stage/hud/UIStageCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/stage/StageManager.h"

namespace drennvale {

void UIStageCounter::UpdateCount() {
    const StageManager* stages = StageManager::Instance();
    engine::Text* label = stageText.get();
    if (!stages || !label) return;
    const int number = stages->currentStage + 1;
    // An empty label is written even for an unchanged number, so a cleared text comes back on the
    // next update.
    if (number == m_Shown && !label->text().empty()) return;
    m_Shown = number;
    label->SetText("Stage " + std::to_string(number));
}

}  // namespace drennvale
