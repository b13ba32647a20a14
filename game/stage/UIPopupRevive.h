#pragma once
#include <cstdint>

#include "engine/routine/Task.h"
#include "engine/world/Object.h"
#include "game/ui/UIPopup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace drennvale {

// Offered after a death while the run still has a revive: pay hard currency or watch a rewarded video
// before the countdown ends, else the run is over.
class UIPopupRevive : public UIPopup {
public:
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> reviveCost;
    engine::Ref<engine::GameObject> reviveForAdsButton;

    UIPopupRevive() { popupType = PopupType::Revive; }
    void OnEnable() override;
    void Update() override;

    // Refused while a revive request or a video is under way.
    bool CanClose() override { return !m_Busy; }
    // Gives up the run.
    void OnClickClose() override;
    void OnClickRevive();
    void OnClickReviveForAds();
    // The revive itself, started without waiting for it.
    void ReviveInternal(bool forAds);

    float timer() const { return m_Timer; }
    // A revive request or a video is under way: the countdown holds.
    bool busy() const { return m_Busy; }

private:
    static engine::Task<void> ReviveAsync(engine::Ref<UIPopupRevive> self, std::uint64_t opening, bool forAds);
    // What a revive does once paid: full health, the stage's music, the popup hidden and the run saved.
    void Revived();
    // The popup is still the opening that asked: a result arriving later is ignored.
    bool Current(std::uint64_t opening) const;

    float m_Timer = 0;
    bool m_Busy = false;
    std::uint64_t m_Opening = 0;
};

}  // namespace drennvale
