#pragma once
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Component.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/ui/UIScreen.h"

namespace drennvale {

class ChapterData;

// The chapter map, the menu's home screen: the selected chapter, the player's progress in it, the next
// goal, and the play button. It keeps no state: every enable rebuilds it from the profile.
class UIScreenMaps : public UIScreen {
public:
    engine::Ref<engine::Text> energyCostPlay;
    engine::Ref<engine::Image> mapImage;
    engine::Ref<engine::Text> chapterText;
    engine::Ref<engine::Text> mapTitleText;
    engine::Ref<engine::Text> topStageText;
    engine::Ref<engine::Text> reachStageText;
    engine::Ref<engine::GameObject> timeRewardButton;

    UIScreenMaps() { screenType = ScreenType::Maps; }

    void OnEnable() override;

    void OnClickPlay();
    void OnClickMap();
    void OnClickCollect();
    void OnClickTimeRewards();
    void OnClickDailyRewards();

    // "Chapter " and the Roman numeral of the chapter index plus one.
    static std::string ChapterTitle(int chapter);
    // The chapter's length (the stage of its last progress reward); a chapter the reward table does not
    // cover is logged and reads as the table's own answer for it.
    static int ChapterLength(int chapter);
    // The chapter's definition; one the store does not hold is logged and the store's fallback is used
    // (none when it has no chapters at all).
    static const ChapterData* Chapter(int chapter);
    // Whether the chapter has preview art; logged when not.
    static bool HasPreview(const ChapterData* data, int chapter);
    // The progress line for a chapter: "Chapter Cleared" below the highest chapter reached, else
    // "TOP STAGE: " with `stageReached` and the chapter's length.
    static std::string TopStageLine(int chapter, int stageReached);

private:
    void Refresh();
};

}  // namespace drennvale
