/*
 * Shows one chapter-progress reward and claims it from the server. UpdateData picks the oldest
 * pending reward, or else the one the player is working towards, and m_Collectable records which
 * case holds. OnClickCollect raises the wait overlay and hands a copy of the reward to Collect,
 * which awaits the server, lets Apply write the answer into PlayerProfile and then has UpdateData
 * read it back. The profile is thus the shared state and must be written before the screen is
 * rebuilt.
 */
#include "game/ui/screens/UIScreenStageRewards.h"

#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/UILootItem.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/screens/UIStageInfo.h"

namespace drennvale {
namespace {

using Reward = Json::PlayerChapterReward;
using RewardData = TitleData::ProgressRewards::ChapterRewardData;

void PlayClick() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Kinds not listed read as 0, the same amount UpdateData passes when there is no reward to show.
int LootAmount(LootType type, const RewardData& data) {
    switch (type) {
        case LootType::HC: return data.HC;
        case LootType::energy: return data.energy;
        case LootType::goldenKey: return data.GK;
        case LootType::silverKey: return data.SK;
        default: return 0;
    }
}

}  // namespace

void UIScreenStageRewards::OnEnable() { UpdateData(); }

bool UIScreenStageRewards::OnBackKey() {
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Maps);
    return true;
}

std::optional<Reward> UIScreenStageRewards::GetOldestReward() {
    std::optional<Reward> oldest;
    // Starting from the largest int lets the first entry that the table knows win. With (0, 2),
    // (0, 3), (1, 1) as chapter and id, (0, 2) stays: 3 is above its id, and 1 is above its
    // chapter.
    Reward result{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (const Reward& reward : PlayerProfile::chapterRewards) {
        if (!TitleData::progressRewards.Find(reward)) {
            engine::Log::Error("UIScreenStageRewards> the pending reward (", reward.chapter, ", ", reward.id,
                               ") is not in the progress-reward table; it is left out");
            continue;
        }
        // Both at most, not chapter first and id second: with the list in ascending order the first
        // entry stays.
        if (reward.chapter <= result.chapter && reward.id <= result.id) {
            result = reward;
            oldest = reward;
        }
    }
    return oldest;
}

void UIScreenStageRewards::UpdateData() {
    const TitleData::ProgressRewards& table = TitleData::progressRewards;
    m_CurrentReward = GetOldestReward();
    const bool collectable = m_CurrentReward.has_value();
    m_Collectable = collectable;
    SetActive(claimButton.get(), collectable);
    if (engine::Text* cta = claimCTA.get()) SetActive(cta->gameObject(), !collectable);
    // With nothing to claim, the current goal is shown instead. m_CurrentReward is then set
    // without being claimable, so its presence alone does not allow a claim.
    if (!collectable) m_CurrentReward = table.GetCurrentReward(PlayerProfile::chapter, PlayerProfile::stage);
    const RewardData* data = m_CurrentReward ? table.Find(*m_CurrentReward) : nullptr;
    // Without a table entry there is no stage or loot to display. The claim state is cleared as
    // well, so that OnClickCollect cannot send a reward the screen does not show.
    if (!data) {
        engine::Log::Error("UIScreenStageRewards> the progress-reward table holds no reward to show");
        m_CurrentReward.reset();
        m_Collectable = false;
        SetActive(claimButton.get(), false);
        for (const engine::Ref<UILootItem>& loot : lootItems)
            if (UILootItem* item = loot.get()) item->UpdateLoot(0);
        ShowNeighbour(prevStageInfo.get(), std::nullopt);
        ShowNeighbour(nextStageInfo.get(), std::nullopt);
        return;
    }
    const Reward reward = *m_CurrentReward;
    if (UIStageInfo* info = currentStageInfo.get()) info->Setup(reward.chapter, data->stage);
    for (const engine::Ref<UILootItem>& loot : lootItems)
        if (UILootItem* item = loot.get()) item->UpdateLoot(LootAmount(item->lootType, *data));
    // Neighbours are looked up by chapter and id; the stage number they display comes from their
    // own table entries.
    ShowNeighbour(prevStageInfo.get(), table.GetPrevReward(reward.chapter, reward.id));
    ShowNeighbour(nextStageInfo.get(), table.GetNextReward(reward.chapter, reward.id));
    const std::string stage = std::to_string(data->stage);
    const std::string chapter = Utils::RomanNumeral(reward.chapter + 1);
    if (engine::Text* title = titleText.get())
        title->SetText("<color=yellow><size=50>REACH STAGE " + stage + "</size></color>\nChapter " + chapter);
    // Written in both cases, though the text is switched on only while nothing can be claimed.
    if (engine::Text* cta = claimCTA.get()) cta->SetText("Clear Stage " + stage + ", Chapter " + chapter + " to claim");
}

// An absent neighbour and one the table does not hold both hide the widget. Setup runs only when
// there is an entry to take the stage from.
void UIScreenStageRewards::ShowNeighbour(UIStageInfo* info, const std::optional<Reward>& reward) const {
    if (!info) return;
    const RewardData* data = reward ? TitleData::progressRewards.Find(*reward) : nullptr;
    info->gameObject()->SetActive(data != nullptr);
    if (data) info->Setup(reward->chapter, data->stage);
}

void UIScreenStageRewards::OnClickBack() {
    PlayClick();
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Maps);
}

void UIScreenStageRewards::OnClickCollect() {
    PlayClick();
    if (PlayerProfile::chapterRewards.empty()) return;
    // Pending entries can exist without one being claimable, since GetOldestReward skips those the
    // table lacks. An empty list returns quietly above; this case is logged.
    if (!m_Collectable || !m_CurrentReward) {
        engine::Log::Error("UIScreenStageRewards> no pending reward of the table to claim");
        return;
    }
    // The overlay goes up before the request starts; from here on it is Collect's task to take it
    // down.
    UINetworkWait::Instance()->Toggle(true);
    Collect(this, *m_CurrentReward).Forget();
}

namespace {

void Apply(const Json::CollectChapterRewardResponse& answer) {
    // Values the answer lacks keep what the profile had.
    if (answer.chapterRewards)
        PlayerProfile::chapterRewards = *answer.chapterRewards;
    else
        engine::Log::Error("UIScreenStageRewards> collectChapterReward answered without chapterRewards; they stay");
    if (answer.virtualCurrency) {
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::hc = answer.virtualCurrency->HC;
        PlayerProfile::goldenKey = answer.virtualCurrency->GK;
        PlayerProfile::silverKey = answer.virtualCurrency->SK;
    } else {
        engine::Log::Error("UIScreenStageRewards> collectChapterReward answered without currencies; they stay");
    }
    if (answer.energyData) PlayerProfile::energyData.Update(*answer.energyData);
    // Comes last, so the bar is refreshed after the new currencies and energy are in the profile.
    if (UITopBar* topBar = UITopBar::Instance()) topBar->UpdateData(true);
}

void WaitOff() {
    if (UINetworkWait* wait = UINetworkWait::CachedInstance()) wait->Toggle(false);
}

}  // namespace

// Static, with the screen as a Ref and the reward by value, so the claim depends neither on the
// screen outliving the await nor on m_CurrentReward staying the same meanwhile.
engine::Task<void> UIScreenStageRewards::Collect(engine::Ref<UIScreenStageRewards> screen, Reward reward) {
    Json::CollectChapterRewardResponse answer;
    try {
        CloudFunctions::CollectChapterReward::Parameters parameters;
        parameters.chapter = reward.chapter;
        parameters.id = reward.id;
        answer = co_await CloudFunctions::Execute<CloudFunctions::CollectChapterReward>(parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("UIScreenStageRewards> collectChapterReward failed: ", e.what());
        WaitOff();
        co_return;
    }
    // An answer with an error changes nothing; one that fails while applied keeps what was applied.
    try {
        if (!answer.error) {
            Apply(answer);
            // Has to follow Apply, because UpdateData reads the pending rewards from the profile.
            // If the screen is gone, the profile still has the new values.
            if (UIScreenStageRewards* shown = screen.get()) shown->UpdateData();
            AlertManager::Instance()->Publish(AlertType::hasChapterReward);
        }
    } catch (const std::exception& e) {
        engine::Log::Error("UIScreenStageRewards> applying collectChapterReward failed: ", e.what());
    }
    // Reached after a success, after an answer with an error and after a failure while applying; a
    // failed request has lowered the overlay in its own handler.
    WaitOff();
}

}  // namespace drennvale
