#pragma once
#include <string>

#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace drennvale {

// One crate offer of the store. Buy state: the buy button with the key count or the first price and a
// countdown to the free opening, ticking every 0.5 s. Free state (the free time has come and a video is
// ready): only the free-opening button and the badge.
class UIStoreCrateButton : public engine::Kestrane {
public:
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemPriceText;
    engine::Ref<engine::Text> itemContentsText;
    engine::Ref<engine::Text> nextAdTimer;
    engine::Ref<engine::GameObject> adButton;
    engine::Ref<engine::GameObject> buyButton;
    engine::Ref<engine::GameObject> alert;
    engine::Ref<engine::Image> itemIcon;
    engine::Ref<engine::Image> currencyIcon;
    // "silver", or golden for any other value; passed unchanged to the opening.
    std::string crateType = "silver";

    static constexpr float kTimerPeriod = 0.5f;

    static const engine::MethodTable<UIStoreCrateButton>& Methods();

    void OnEnable() override;
    void OnDisable() override;
    // Polls, once per frame, for a video while the free time has come without one.
    void Update() override;

    // Recomputes the offer.
    void UpdateInfo();
    void OnClickBuyButton();
    void OnClickAdButton();

    bool freeState() const { return m_Free; }

private:
    void UpdateTimer();
    bool Silver() const { return crateType == "silver"; }

    bool m_Free = false;
    // The free time has come but no video is ready: the check runs every frame without the timer.
    bool m_WaitingForVideo = false;
};

}  // namespace drennvale
