#include "game/stage/StageManager.h"

#include "engine/core/Log.h"

namespace drennvale {

engine::Vector3 StageManager::PlayerStartRot() const {
    const bool known = currentStage >= 0 && currentStage < static_cast<int>(stages.size()) && randomStage >= 0 &&
                       randomStage < static_cast<int>(stages[currentStage].size()) && stages[currentStage][randomStage];
    if (!known) {
        engine::Log::Error("StageManager> no layout for stage ", currentStage, " variant ", randomStage);
        return engine::Vector3::zero;
    }
    return stages[currentStage][randomStage]->playerData.rot;
}

}  // namespace drennvale
