#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace drennvale {

// The skill a purchase improved, with its value before and after.
class UIPopupSkillUpgraded : public UIPopup {
public:
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDesc;
    engine::Ref<engine::Text> itemLvl;
    engine::Ref<engine::Text> itemPrevValue;
    engine::Ref<engine::Text> itemNewValue;

    UIPopupSkillUpgraded() { popupType = PopupType::SkillUpgraded; }

    // Fills itself from the skills screen's last landing.
    void OnEnable() override;
};

}  // namespace drennvale
