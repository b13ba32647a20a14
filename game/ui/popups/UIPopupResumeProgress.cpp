/*
 * Confirming resets the progress state, hides the two stage banners and the main menu, and only
 * then has the stage manager start the game; cancelling deletes the save instead. Both answers end
 * by closing the popup.
 */
#include "game/ui/popups/UIPopupResumeProgress.h"

#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/stage/hud/UIPerfect.h"
#include "game/stage/hud/UIStageClear.h"
#include "game/ui/UIMainMenu.h"

namespace drennvale {

void UIPopupResumeProgress::OnClickConfirm() {
    GameProgress::Reset();
    if (UIStageClear* banner = UIStageClear::Instance()) banner->Hide();
    if (UIPerfect* perfect = UIPerfect::Instance()) perfect->Hide();
    if (UIMainMenu* menu = UIMainMenu::Instance()) menu->Hide();
    if (StageManager* stages = StageManager::Instance()) stages->OnStartGame(true);
    OnClickClose();
}

void UIPopupResumeProgress::OnClickCancel() {
    GameProgress::DeleteSavedGame();
    OnClickClose();
}

}  // namespace drennvale
