/*
 * Shows the stage and chapter reached, then holds the player until the walk along the path has
 * finished. OnEnable stops game time and starts the walk, which still moves because it counts
 * unscaled time. Update polls the path and brings up the prompt once it is idle, and CanClose
 * applies the same test to closing.
 */
#include "game/stage/UIPopupAreaProgress.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/core/utilities/Utils.h"
#include "game/data/AssetManager.h"
#include "game/data/ChapterData.h"
#include "game/stage/GameProgress.h"
#include "game/stage/UIAreaPath.h"
#include "game/stage/UIPopupManagerGame.h"

namespace drennvale {
void UIPopupAreaProgress::OnEnable() {
    engine::Time::SetTimeScale(0);
    if (engine::Text* text = reachedStage.get()) text->SetText("STAGE: " + std::to_string(GameResult::newStage));
    if (engine::Text* text = areaText.get())
        if (const auto chapter = AssetManager::Instance()->GetChapter(GameResult::newChapter))
            text->SetText(Utils::Utils::ToUpper(chapter->chapterName));
    // Hidden before the path starts; if there turns out to be nothing to walk, the next Update
    // shows it again.
    if (engine::GameObject* prompt = tapToClose.get()) prompt->SetActive(false);
    if (UIAreaPath* area = path.get()) area->OnGeneratePath(GameResult::newStage);
}

void UIPopupAreaProgress::Update() {
    const UIAreaPath* area = path.get();
    engine::GameObject* prompt = tapToClose.get();
    if ((!area || !area->IsAnimating()) && prompt && !prompt->activeSelf()) prompt->SetActive(true);
}

bool UIPopupAreaProgress::CanClose() {
    const UIAreaPath* area = path.get();
    return !area || !area->IsAnimating();
}

void UIPopupAreaProgress::OnClickClose() {
    // The back key checks CanClose before calling this, but other callers need not, so the test is
    // repeated.
    if (!CanClose()) return;
    UIPopup::OnClickClose();
    if (UIPopupManagerGame* popups = UIPopupManagerGame::Instance()) popups->ShowPopup(PopupType::ReachedStage);
}

}  // namespace drennvale
