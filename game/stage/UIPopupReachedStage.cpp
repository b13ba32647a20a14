/*
 * Presents the result of a run and leads back to the menu. OnEnable writes the texts and rewards,
 * stops game time and starts Fill, which animates the experience bar, shows the level-up screen if
 * a level was gained and waits for the save. Closing stays locked until Fill reaches its end, or
 * is allowed at once when no profile is loaded. Everything timed here uses real or unscaled time,
 * because the game's own clock stands still.
 */
#include "game/stage/UIPopupReachedStage.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/core/utilities/Utils.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/UILootItem.h"

namespace drennvale {
namespace {

bool Tapped() { return engine::Input::GetMouseButtonDown(0); }
float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

void UIPlayerLevelup::Show(int level) {
    // Levels are indexes from 0 and are shown counting from 1: index 4 reads "5" but takes its
    // reward from entry 4 of the table.
    if (engine::Text* text = levelText.get()) text->SetText(std::to_string(level + 1));
    if (engine::Text* text = titleText.get()) text->SetText("REACHED LV. " + std::to_string(level + 1) + "!");
    const std::vector<int>& rewards = TitleData::progressRewards.level;
    std::string reward = "+0";
    if (level >= 0 && level < static_cast<int>(rewards.size())) {
        reward = "+" + std::to_string(rewards[static_cast<size_t>(level)]);
    } else {
        engine::Log::Error("UIPlayerLevelup> no level reward for level index ", level);
    }
    if (engine::Text* text = currencyText.get()) text->SetText(std::move(reward));
    gameObject()->SetActive(true);
    StartRoutine(HideLater());
}

bool UIPlayerLevelup::shown() const { return gameObject()->activeSelf(); }

engine::Routine UIPlayerLevelup::HideLater() {
    // Real seconds, since a wait in game time would never end while the scale is 0.
    co_await engine::RealSeconds(duration);
    gameObject()->SetActive(false);
}

// The button's own state decides when there is one; the flag stands in only without a button.
// AllowClose writes both, so they agree.
bool UIPopupReachedStage::closeAllowed() const {
    const engine::Button* button = closeBtn.get();
    return button ? button->enabled() : m_CloseAllowed;
}

void UIPopupReachedStage::AllowClose(bool allow) {
    m_CloseAllowed = allow;
    if (engine::Button* button = closeBtn.get()) button->SetEnabled(allow);
    if (engine::GameObject* prompt = tapToClose.get()) prompt->SetActive(allow);
}

void UIPopupReachedStage::OnEnable() {
    // Without a profile nothing is filled in and game time is left as it was.
    if (!PlayerProfile::loaded) {
        AllowClose(true);
        return;
    }
    // Locked before Fill starts, which is the routine that unlocks it again.
    AllowClose(false);
    if (UIPlayerLevelup* screen = levelupScreen.get()) screen->gameObject()->SetActive(false);
    if (engine::GameObject* best = newBest.get()) best->SetActive(GameResult::NewBest());
    if (engine::Text* text = reachedStage.get()) text->SetText(std::to_string(GameResult::newStage));
    if (engine::Text* text = chapter.get())
        text->SetText("Chapter " + Utils::RomanNumeral(GameResult::currentChapter + 1));
    if (engine::Text* text = beatPlayers.get())
        text->SetText("You beat\n<color=yellow>" + std::to_string(engine::Random::Range(1, 51)) +
                      "%</color> of players!");
    FillRewards();
    engine::Time::SetTimeScale(0);
    StartRoutine(Fill(GameResult::currentXp, GameResult::newXp));
}

// Hands out the slots in a fixed order: SC, HC, each blueprint type, then the collected items. If
// all slots are valid, the first item lands at index 2 + kBlueprintTypes. Rewards left over when
// the slots run out are not shown.
void UIPopupReachedStage::FillRewards() {
    size_t slot = 0;
    // Steps over empty references and leaves `slot` just past the one returned, so the closing
    // loop hides exactly the slots nobody took.
    auto next = [&]() -> UILootItem* {
        while (slot < lootItems.size()) {
            if (UILootItem* item = lootItems[slot++].get()) return item;
        }
        return nullptr;
    };
    if (UILootItem* item = next()) item->UpdateLoot(GameProgress::SC, LootType::SC, "");
    if (UILootItem* item = next()) item->UpdateLoot(GameProgress::HC, LootType::HC, "");
    for (int k = 0; k < GameProgress::kBlueprintTypes; ++k)
        if (UILootItem* item = next())
            item->UpdateLoot(GameProgress::BP[static_cast<size_t>(k)], LootType::blueprint, "",
                             static_cast<BlueprintType>(k));
    for (const std::string& id : GameProgress::collectedItems)
        if (UILootItem* item = next()) item->UpdateLoot(1, LootType::item, id);
    while (slot < lootItems.size())
        if (UILootItem* item = lootItems[slot++].get()) item->gameObject()->SetActive(false);
}

void UIPopupReachedStage::OnDisable() { engine::Time::SetTimeScale(1); }

void UIPopupReachedStage::OnClickClose() {
    if (!closeAllowed()) return;
    UIPopup::OnClickClose();
    engine::Time::SetTimeScale(1);
    // Left from here, not when the popup is hidden: hiding every popup at a run's start must not leave it.
    if (StageManager* stages = StageManager::Instance()) stages->BackToMenu();
}

float UIPopupReachedStage::LevelFill(std::int64_t xp, int level) {
    const std::vector<std::int64_t>& table = TitleData::levelTable;
    // The last level has no next threshold and shows a full bar, as does an index outside the
    // table.
    if (level < 0 || level + 1 >= static_cast<int>(table.size())) return 1;
    const std::int64_t from = table[static_cast<size_t>(level)];
    const std::int64_t to = table[static_cast<size_t>(level + 1)];
    // Two equal thresholds leave no span to fill.
    if (to <= from) return 1;
    // The share of the level already covered. With thresholds 100 and 250, an xp of 175 gives 1 -
    // 75 / 150 = 0.5; values outside the span are clamped to the ends.
    return std::clamp(1.0f - static_cast<float>(static_cast<double>(to - xp) / static_cast<double>(to - from)), 0.0f,
                      1.0f);
}

void UIPopupReachedStage::ShowLevel(int level) {
    if (engine::Text* text = playerLevel.get()) text->SetText(std::to_string(level + 1));
}

void UIPopupReachedStage::ShowFill(float fill) {
    if (engine::Image* image = playerLevelFill.get()) image->SetFillAmount(fill);
}

engine::Routine UIPopupReachedStage::Fill(std::int64_t currentXp, std::int64_t newXp) {
    int oldLevel = TitleData::GetLevel(currentXp);
    const int newLevel = TitleData::GetLevel(newXp);
    float startFill = LevelFill(currentXp, oldLevel);
    const float endFill = LevelFill(newXp, newLevel);
    ShowLevel(oldLevel);
    ShowFill(startFill);
    float progress = 0;
    // A gained level splits the animation in two: from a fill of 0.4 to a new one of 0.3, the bar
    // runs 0.4 to 1 here, then 0 to 0.3 in the last loop. Within one level only that last loop
    // runs.
    if (newLevel != oldLevel) {
        while (progress < 1) {
            co_await engine::NextFrame();
            progress += kFillSpeed * engine::Time::unscaledDeltaTime();
            // A tap skips to the end of this stretch only; progress is reset afterwards, so the
            // next one still plays.
            if (Tapped()) progress = 1;
            ShowFill(startFill + (1 - startFill) * std::min(progress, 1.0f));
        }
        progress = 0;
        startFill = 0;
        oldLevel = newLevel;  // several levels gained count as one step
        co_await engine::RealSeconds(kLevelupDelay);
        if (UIPlayerLevelup* screen = levelupScreen.get()) {
            screen->Show(newLevel);
            float lastTap = 0;
            // Ends when HideLater switches the screen off or a double tap does so sooner.
            while (screen->shown()) {
                co_await engine::NextFrame();
                if (!Tapped()) continue;
                // Compared before lastTap is updated, or the gap would be near zero and a single
                // tap would pass for two.
                if (Now() - lastTap < kDoubleTap) screen->gameObject()->SetActive(false);
                lastTap = Now();
            }
        }
    }
    ShowLevel(oldLevel);
    ShowFill(startFill);
    while (progress < 1) {
        co_await engine::NextFrame();
        progress += kFillSpeed * engine::Time::unscaledDeltaTime();
        if (Tapped()) progress = 1;
        ShowFill(startFill + (endFill - startFill) * std::min(progress, 1.0f));
    }
    // The deadline bounds the wait for the save, so the popup can be closed even if `saving` never
    // clears.
    const float deadline = Now() + kAnswerDeadline;
    while (GameProgress::saving && Now() < deadline) co_await engine::NextFrame();
    AllowClose(true);
}

}  // namespace drennvale
