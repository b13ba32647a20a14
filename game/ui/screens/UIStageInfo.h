#pragma once
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// One reward of the chapter-progress sequence: the stage to reach and its chapter.
class UIStageInfo : public engine::Kestrane {
public:
    engine::Ref<engine::Text> stage;
    engine::Ref<engine::Text> chapter;

    // The stage number, and "Chapter " with the Roman numeral of the chapter index plus one.
    void Setup(int chapterIndex, int stageNumber);
};

}  // namespace drennvale
