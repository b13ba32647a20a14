#pragma once
#include "engine/ui/Text.h"
#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"
#include "game/data/Enums.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

class UIEquipGearButton;
class UILootItem;

// The short announcement of a won item or of one kind of won blueprints. It hides itself after
// `duration` seconds of game time and never closes with the back key.
class UIPopupGenericReward : public UIPopup {
public:
    engine::Ref<UIEquipGearButton> itemInfo;
    engine::Ref<UILootItem> blueprintInfo;
    engine::Ref<engine::Text> title;
    float duration = 2;

    UIPopupGenericReward() { popupType = PopupType::GenericReward; }

    static const engine::MethodTable<UIPopupGenericReward>& Methods();

    bool CanClose() override { return false; }

    // The item's display name in capitals over its picture.
    void Setup(const PlayerProfile::PlayerItem& playerItem);
    // "<KIND> BLUEPRINTS" over the kind's blueprint icon and the amount.
    void Setup(BlueprintType bpType, int amount);
    // Hides the popup without the close sound or callback.
    void Disable();

private:
    void HideLater();
};

}  // namespace drennvale
