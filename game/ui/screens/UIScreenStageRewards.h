#pragma once
#include <optional>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "game/data/JsonRecords.h"
#include "game/ui/UIScreen.h"

namespace drennvale {

class UILootItem;
class UIStageInfo;

// The chapter-progress rewards: the oldest collectable reward with its claim button, or else the next
// reward the player is working towards with what to clear for it; the neighbours of the shown reward in
// the reward sequence beside it. Reached from the map, back to the map.
class UIScreenStageRewards : public UIScreen {
public:
    engine::Ref<engine::GameObject> claimButton;
    engine::Ref<engine::Text> claimCTA;
    std::vector<engine::Ref<UILootItem>> lootItems;  // one per kind, the kind set when built
    engine::Ref<UIStageInfo> prevStageInfo;
    engine::Ref<UIStageInfo> currentStageInfo;
    engine::Ref<UIStageInfo> nextStageInfo;
    engine::Ref<engine::Text> titleText;

    UIScreenStageRewards() { screenType = ScreenType::StageRewards; }

    void OnEnable() override;
    // The map, without a sound.
    bool OnBackKey() override;

    // Rebuilds the screen from the pending rewards, the player's progress and the reward table.
    void UpdateData();
    // The pending reward taken as the oldest: walking the list in order, an entry replaces the result
    // when both its chapter and its id are at most the result's. Entries the reward table does not hold
    // are left out (logged); none when no entry is left.
    static std::optional<Json::PlayerChapterReward> GetOldestReward();
    // Claims the shown reward behind the wait overlay.
    void OnClickCollect();
    void OnClickBack();

    // The reward shown, and claimed by the claim button.
    const std::optional<Json::PlayerChapterReward>& currentReward() const { return m_CurrentReward; }

private:
    static engine::Task<void> Collect(engine::Ref<UIScreenStageRewards> screen, Json::PlayerChapterReward reward);
    void ShowNeighbour(UIStageInfo* info, const std::optional<Json::PlayerChapterReward>& reward) const;

    std::optional<Json::PlayerChapterReward> m_CurrentReward;
    bool m_Collectable = false;  // the shown reward is a pending one
};

}  // namespace drennvale
