#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace drennvale {
class UILootItem;
class UIPopup;
class UIScreen;
}  // namespace drennvale

namespace content {

// One loot icon named `name` under `parent`: the background (hex) on its own object, its picture "icon"
// and its amount label "amount".
drennvale::UILootItem* BuildLootItem(const char* name, engine::Transform* parent, float x, float y);

// The daily-rewards calendar: panel/Days/Day1 ... one cell per day of the sample table, each with
// dayText, claimTimerText, claimedTick, btnClaim and six loot icons Loot0 ... Loot5.
drennvale::UIPopup* BuildDailyRewardsPopup(engine::GameObject* object);
// The reward announcement: panel/title, panel/itemInfo (the item's button) and panel/blueprintInfo (a loot
// icon); no close button, it hides itself.
drennvale::UIPopup* BuildGenericRewardPopup(engine::GameObject* object);
// The timed reward: panel/timer, panel/rewardPerMinute, the loot icons panel/Loot/Loot0 ... Loot5 and
// panel/collectButton.
drennvale::UIPopup* BuildTimeRewardPopup(engine::GameObject* object);
// The chapter rewards screen: titleText, prevStageInfo, currentStageInfo and nextStageInfo (each with stage
// and chapter), Loot (HC, energy, goldenKey, silverKey), claimButton, claimCTA and btnBack. Returns the
// screen component it added.
drennvale::UIScreen* BuildStageRewardsScreen(engine::GameObject* object);

namespace menu_rewards {
inline constexpr int kDays = 7;  // the sample table's days
inline constexpr int kDayLootIcons = 6;
inline constexpr int kTimeRewardLootIcons = 6;
}  // namespace menu_rewards

}  // namespace content
