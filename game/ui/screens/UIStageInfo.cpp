/*
 * Writes a reward's stage number as given and its chapter counted from one, so chapter index 3
 * reads "Chapter IV".
 */
#include "game/ui/screens/UIStageInfo.h"

#include <string>

#include "game/core/utilities/Utils.h"

namespace drennvale {

void UIStageInfo::Setup(int chapterIndex, int stageNumber) {
    if (engine::Text* text = stage.get()) text->SetText(std::to_string(stageNumber));
    if (engine::Text* text = chapter.get()) text->SetText("Chapter " + Utils::RomanNumeral(chapterIndex + 1));
}

}  // namespace drennvale
