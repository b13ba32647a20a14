#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "game/core/singletons/SceneInstance.h"
#include "game/data/StageData.h"

namespace drennvale {

// The conductor of a run: which chapter and stage are played and with which layout variant.
class StageManager : public SceneInstance<StageManager> {
public:
    using StageVariants = std::vector<std::shared_ptr<StageData>>;

    int currentStage = 0;
    int currentChapter = 0;
    // The current chapter's stages: for each stage index its layout variants.
    std::vector<StageVariants> stages;

    // Start rotation (Euler degrees) of the loaded variant; zero, logged, when there is none.
    engine::Vector3 PlayerStartRot() const;

private:
    int randomStage = 0;
};

}  // namespace drennvale
