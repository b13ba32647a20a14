#include "game/stage/GameProgress.h"

#include "game/core/utilities/PrefsWrapper.h"

namespace drennvale {

void GameProgress::SaveGame(int /*stage*/) {}

void GameProgress::DeleteSavedGame() {
    PrefsWrapper::DeleteKey(PrefKeys::saved_game);
    PrefsWrapper::RequestSave();  // asked for on the frame the player dies: no file written in it
}

}  // namespace drennvale
