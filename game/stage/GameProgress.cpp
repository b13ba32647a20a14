#include "game/stage/GameProgress.h"

#include "game/core/utilities/PrefsWrapper.h"

namespace drennvale {

void GameProgress::DeleteSavedGame() {
    PrefsWrapper::DeleteKey(PrefKeys::saved_game);
    PrefsWrapper::Save();
}

}  // namespace drennvale
