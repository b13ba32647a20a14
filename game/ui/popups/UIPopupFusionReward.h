#pragma once
#include <array>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// Covers the wait for a fusion's answer and then reveals the fused item: the three items shake until the
// answer comes, then gather into one point, a glow flashes, and the result shows beside the item as it
// was, with the main stat and the level cap of the rarity below and of the new one. It cannot be closed
// before the answer. All its motion runs on real time.
class UIPopupFusionReward : public UIPopup {
public:
    static constexpr float kShakeAngle = 5;  // degrees
    static constexpr float kShakeRate = 40;  // radians per second
    static constexpr float kShakeOffsetRange = 100;
    static constexpr float kGatherRate = 3;  // of the way per second
    static constexpr float kGlowInRate = 5;
    static constexpr float kGlowOutRate = 2.5f;

    UIPopupFusionReward() { popupType = PopupType::FusionReward; }

    std::vector<engine::Ref<UIEquipGearButton>> items;  // the first three move
    engine::Ref<engine::Text> maxLevelPrevValue;
    engine::Ref<engine::Text> maxLevelNewValue;
    engine::Ref<engine::Text> statPrevValue;
    engine::Ref<engine::Text> statNewValue;
    engine::Ref<engine::Text> statName;
    engine::Ref<engine::Text> statExtraInfo;  // set in the scene only
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemRarity;
    std::vector<engine::Ref<engine::Graphic>> rarityPaint;
    std::vector<engine::Ref<engine::Transform>> startPivots;  // the first is also the gathering point
    std::vector<engine::Ref<engine::Transform>> endPivots;
    std::vector<engine::Ref<engine::GameObject>> enableOnEnd;
    engine::Ref<engine::Button> exitBtn;  // enabled: the popup may close
    engine::Ref<engine::Graphic> glow;

    // The waiting state for the three slot items, in slot order.
    void Setup(const std::vector<PlayerProfile::PlayerItem>& playerItems);
    // The answer came: stops the shake and plays the reveal of the resulting item.
    void ShowReward(const PlayerProfile::PlayerItem& finalItem);
    bool CanClose() override;

    void SnapToPivots(const std::vector<engine::Ref<engine::Transform>>& pivots);
    void ToggleEndGO(bool active);
    // The comparison texts of the resulting item. A result without a rarity below it shows "-" for the
    // previous values.
    void SetStats(const PlayerProfile::PlayerItem& item);

    // The phase of item i's shake, drawn when the shake starts.
    float shakeOffset(std::size_t i) const { return i < startOffset.size() ? startOffset[i] : 0; }

private:
    engine::Routine Shake();
    engine::Routine EndAnimation(PlayerProfile::PlayerItem finalItem);
    // The shake's z angle on every moving item, at the current real time.
    void ShakeItems();
    void SetupItem(std::size_t i, const PlayerProfile::PlayerItem& item);

    PlayerProfile::PlayerItem prevItem;
    std::array<float, 3> startOffset{};
};

}  // namespace drennvale
