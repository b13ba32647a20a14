#pragma once
#include <string>

#include "engine/routine/Routine.h"
#include "engine/world/Object.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace drennvale {

class UICrateAnimation;
class UIEquipGearButton;

// Covers the wait for a crate's answer and reveals the won item; half a second after the reveal it may
// be closed and offers the same crate again (a key when held, else the next price of the ladder).
class UIPopupCrateReward : public UIPopup {
public:
    UIPopupCrateReward() { popupType = PopupType::CrateReward; }

    engine::Ref<UIEquipGearButton> itemInfo;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Text> itemDescription;
    engine::Ref<engine::Text> cratePrice;
    engine::Ref<engine::Text> cratePriceOld;
    engine::Ref<engine::Image> currencyIcon;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Image> crateImage;
    // Wired to the close operation; its enabled flag is the permission to close.
    engine::Ref<engine::Button> bgButton;
    engine::Ref<UICrateAnimation> crateAnimation;

    static constexpr float kCloseDelay = 0.5f;

    // Each stay of the popup starts the price ladder again.
    void OnEnable() override;
    bool CanClose() override;

    // Prepares one opening before its request; `usingkey` for a key or video opening.
    void Init(const std::string& crateType, bool usingkey);
    // The won item, once the answer is in the profile.
    void SetItem(const PlayerProfile::PlayerItem& playerItem);
    void OnClickBuy();

    int openCount() const { return m_OpenCount; }
    const std::string& crateType() const { return m_CrateType; }

private:
    void UpdateBuyButton();
    engine::Routine Animate(PlayerProfile::PlayerItem playerItem);
    bool Silver() const { return m_CrateType == "silver"; }

    int m_OpenCount = 0;
    std::string m_CrateType = "golden";
};

}  // namespace drennvale
