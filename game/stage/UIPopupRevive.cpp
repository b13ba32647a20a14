/*
 * Runs a timed offer to continue the run after a death and applies the revive once it is paid for.
 * Both buttons lead to ReviveInternal, which either applies the result at once or starts
 * ReviveAsync and waits for the server, and both routes end in Revived. While m_Busy is set, the
 * countdown holds and clicks are ignored. Every enable takes a new opening number, which the video
 * callback and the server request carry along so that Current can reject results from an earlier
 * opening.
 */
#include "game/stage/UIPopupRevive.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"
#include "game/account/MyProfile.h"
#include "game/account/ServerActionFailure.h"
#include "game/backend/CloudFunctions.h"
#include "game/combat/CPlayerHealth.h"
#include "game/combat/CombatFx.h"
#include "game/core/sound/MusicManager.h"
#include "game/core/utilities/Const.h"
#include "game/data/PlayerProfile.h"
#include "game/services/OrvelAdsManager.h"
#include "game/stage/Game.h"
#include "game/stage/GameProgress.h"
#include "game/stage/StageManager.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UITopBar.h"

namespace drennvale {

void UIPopupRevive::OnEnable() {
    // The same popup object can be shown again, so a new number keeps a late result of an earlier
    // showing from clearing the busy flag or reviving in this one.
    ++m_Opening;
    m_Busy = false;
    m_Timer = Const::REVIVE_POPUP_DURATION;
    if (engine::Text* cost = reviveCost.get()) cost->SetText("x" + std::to_string(Const::REVIVE_COST_IN_HC));
    if (engine::GameObject* ads = reviveForAdsButton.get()) ads->SetActive(PlayerProfile::gameSecurity.canReviveForAds);
    if (engine::Text* text = countdown.get()) text->SetText(std::to_string(static_cast<int>(m_Timer)));
}

void UIPopupRevive::Update() {
    // The player paid or is watching: the offer must not run out before the answer.
    if (m_Busy) return;
    m_Timer -= engine::Time::deltaTime();
    if (m_Timer < 0) {
        // The timer is held at 0, so when OnClickClose refuses because the menu is open, the next
        // frame drops below zero again and retries the close.
        m_Timer = 0;
        OnClickClose();
    }
    // Rounded down to whole seconds: 4.9 s left reads 4, and the last second reads 0 while the
    // offer still stands.
    if (engine::Text* text = countdown.get()) text->SetText(std::to_string(static_cast<int>(std::floor(m_Timer))));
}

// Serves both the player's tap and the timeout from Update, so the two guards below hold for
// either.
void UIPopupRevive::OnClickClose() {
    if (m_Busy) return;
    // The menu's insufficient-currency popup is open above the stage: the popup waits for it.
    if (UIMainMenu* menu = UIMainMenu::Instance(); menu && menu->shown()) return;
    UIPopup::OnClickClose();
    if (Game* game = Game::Current()) game->ShowMatchOver();
}

void UIPopupRevive::OnClickRevive() {
    CombatFx::PlayFlat(Sfx::UIButtonBuy);
    if (m_Busy) return;
    // Checked against the local balance before any request; too little currency sends nothing and
    // leaves m_Busy clear.
    if (PlayerProfile::hc >= Const::REVIVE_COST_IN_HC) {
        ReviveInternal(false);
    } else if (UIMainMenu* menu = UIMainMenu::Instance()) {
        menu->ShowPopupOnly(PopupType::InsufficientHC);
    }
}

void UIPopupRevive::OnClickReviveForAds() {
    CombatFx::PlayFlat(Sfx::UIButtonBuy);
    if (m_Busy) return;
    // The callback may run after this popup is gone, so it keeps a Ref and the opening number and
    // looks the popup up again instead of using this.
    const engine::Ref<UIPopupRevive> self(this);
    const std::uint64_t opening = m_Opening;
    OrvelAdsManager* ads = OrvelAdsManager::Instance();
    if (!ads) {
        engine::Log::Error("UIPopupRevive> no rewarded-video service");
        return;
    }
    const bool shown = ads->ShowRewardedAd([self, opening](OrvelAdsManager::ShowResult result) {
        UIPopupRevive* popup = self.get();
        if (!popup || !popup->Current(opening)) return;
        // The flag is cleared for every outcome, so a video that was not finished lets the
        // countdown go on; after a finished one ReviveInternal decides anew whether to set it.
        popup->m_Busy = false;
        if (result == OrvelAdsManager::ShowResult::Finished) popup->ReviveInternal(true);
    });
    if (shown) m_Busy = true;
}

void UIPopupRevive::ReviveInternal(bool forAds) {
    // Without a loaded profile no request is sent: the values change in memory and Revived runs
    // within this call.
    if (!PlayerProfile::loaded) {
        PlayerProfile::hc -= Const::REVIVE_COST_IN_HC;
        if (UITopBar* topBar = UITopBar::Instance()) topBar->OnRefreshButton(TopBarButtonType::HC, true);
        PlayerProfile::gameSecurity.revives -= 1;
        Revived();
        return;
    }
    m_Busy = true;
    ReviveAsync(engine::Ref<UIPopupRevive>(this), m_Opening, forAds).Forget();
}

// Static, with the popup passed as a Ref, because the popup may be destroyed while the coroutine
// is suspended; nothing after the await may rely on it before self is checked.
engine::Task<void> UIPopupRevive::ReviveAsync(engine::Ref<UIPopupRevive> self, std::uint64_t opening, bool forAds) {
    UINetworkWait::Instance()->Toggle(true);
    const StageManager* stages = StageManager::Instance();
    Json::SimpleCurrencyResponse answer;
    bool answered = false;
    try {
        // Stage and chapter fall back to 0 when there is no stage manager.
        answer =
            co_await MyProfile::Revive(forAds, stages ? stages->currentStage : 0, stages ? stages->currentChapter : 0);
        answered = true;
    } catch (const std::exception& e) {
        ReportActionFailure(CloudFunctions::Revive::name, e);  // the call layer has said it once
    }
    // Done before the early returns below, so the waiting overlay is taken down on success,
    // failure and stale answers alike. The instance is fetched again because it may have gone
    // during the wait.
    if (UINetworkWait* wait = UINetworkWait::CachedInstance()) wait->Toggle(false);
    UIPopupRevive* popup = self.get();
    if (!popup || !popup->Current(opening)) {
        // The run went on without this popup (left, or over): nothing is applied.
        if (answered && answer.success) engine::Log::Error("UIPopupRevive> a revive answered after the popup closed");
        co_return;
    }
    // Also cleared on failure: the countdown resumes from where it was held and the player can try
    // again.
    popup->m_Busy = false;
    if (!answered || !answer.success) co_return;
    // The balance is taken from the server's answer, when it carries one, rather than subtracted
    // here.
    if (answer.virtualCurrency) PlayerProfile::hc = answer.virtualCurrency->HC;
    if (UITopBar* topBar = UITopBar::Instance()) topBar->OnRefreshButton(TopBarButtonType::HC, true);
    PlayerProfile::gameSecurity.revives -= 1;
    // Applies after either kind of payment, so the next OnEnable hides the video button.
    PlayerProfile::gameSecurity.canReviveForAds = false;
    popup->Revived();
}

void UIPopupRevive::Revived() {
    if (Game* game = Game::Current())
        if (CPlayerHealth* health = game->player.get()) health->Revive();
    MusicManager::Instance()->Play(TrackType::Game);
    // Once the object is inactive, Current returns false, so results that still arrive are
    // dropped.
    gameObject()->SetActive(false);
    if (const StageManager* stages = StageManager::Instance()) GameProgress::SaveGame(stages->currentStage);
}

bool UIPopupRevive::Current(std::uint64_t opening) const {
    return opening == m_Opening && gameObject()->activeInHierarchy();
}

}  // namespace drennvale
