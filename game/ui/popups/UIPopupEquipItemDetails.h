#pragma once
#include <vector>

#include "engine/routine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// The details of one owned item: picture, name, rarity, level, its stat with the next level's gain, and
// what the next upgrade costs. Equips or unequips the item, and upgrades it with "upgradeItem".
class UIPopupEquipItemDetails : public UIPopup {
public:
    UIPopupEquipItemDetails() { popupType = PopupType::EquipItemDetails; }

    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDesc;
    engine::Ref<engine::Text> itemLvl;
    engine::Ref<engine::Text> itemStats;
    engine::Ref<engine::Text> itemRarity;
    engine::Ref<engine::Text> equipUnequipToggle;
    engine::Ref<engine::Text> upgradeSCPrice;
    engine::Ref<engine::Text> upgradeBPPrice;
    engine::Ref<engine::Image> bpIcon;
    engine::Ref<engine::Button> upgradeButton;
    std::vector<engine::Ref<engine::Graphic>> rarityPaint;

    void OnEnable() override;
    void OnDisable() override;

    void Setup(const PlayerProfile::PlayerItem& item);
    void OnClickEquipToggle();
    // Also the retry of the missing-currency popup: runs the whole click again.
    void OnClickUpgrade();

    const PlayerProfile::PlayerItem& shownItem() const { return playerItem; }

private:
    static engine::Task<void> Upgrade(engine::Ref<UIPopupEquipItemDetails> popup, std::string instanceId);

    PlayerProfile::PlayerItem playerItem;
};

}  // namespace drennvale
