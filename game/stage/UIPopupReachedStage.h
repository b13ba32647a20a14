#pragma once
#include <cstdint>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace drennvale {

class UILootItem;

// The level-up screen inside the reached-stage popup; it hides itself after `duration` s of real time.
class UIPlayerLevelup : public engine::Kestrane {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currencyText;
    float duration = 5;

    // Shows the screen for the level index reached.
    void Show(int level);
    bool shown() const;

private:
    engine::Routine HideLater();
};

// The last popup of a run: the stage reached, the chapter, the run's gains and the player's level bar
// filling from before the run to after it. It closes once the game-over answer arrived (or 10 s after
// the fill), and closing it leaves the run.
class UIPopupReachedStage : public UIPopup {
public:
    static constexpr float kFillSpeed = 2;        // per second of real time: about 0.5 s a phase
    static constexpr float kLevelupDelay = 0.2f;  // before the level-up screen
    static constexpr float kDoubleTap = 0.5f;     // two taps closer than this hide the level-up screen
    static constexpr float kAnswerDeadline = 10;  // s after the fill, when the game-over answer never came

    engine::Ref<engine::Text> reachedStage;
    engine::Ref<engine::Text> chapter;
    engine::Ref<engine::Text> beatPlayers;
    std::vector<engine::Ref<UILootItem>> lootItems;
    engine::Ref<engine::Text> playerLevel;
    engine::Ref<engine::Image> playerLevelFill;
    engine::Ref<UIPlayerLevelup> levelupScreen;
    engine::Ref<engine::GameObject> newBest;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::GameObject> tapToClose;

    UIPopupReachedStage() { popupType = PopupType::ReachedStage; }
    void OnEnable() override;
    void OnDisable() override;

    bool CanClose() override { return closeAllowed(); }
    // Leaves the run, only while the close button is enabled.
    void OnClickClose() override;

    bool closeAllowed() const;
    // The progress within the level index `level` for `xp`, 0 to 1; 1 at the last level of the table.
    static float LevelFill(std::int64_t xp, int level);

private:
    engine::Routine Fill(std::int64_t currentXp, std::int64_t newXp);
    void AllowClose(bool allow);
    void ShowLevel(int level);
    void ShowFill(float fill);
    void FillRewards();

    bool m_CloseAllowed = false;
};

}  // namespace drennvale
