/*
 * Previews the accrued reward and claims it. UpdateInfo runs on enabling and then repeatedly,
 * working out the timer, button, icons and rate afresh from the clock, the title data and the
 * profile. A claim raises the wait overlay, awaits the cloud function and writes the answer into
 * the profile; Finish then lowers the overlay and hides the popup, on failure as on success. The
 * previewed amounts are not passed to the call.
 */
#include "game/ui/popups/UIPopupTimeReward.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/account/MyProfile.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/TimeRewardCalculator.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/RandomNumberGenerator.h"
#include "game/core/utilities/Utils.h"
#include "game/data/Enums.h"
#include "game/data/LootType.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SkillType.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UILootItem.h"
#include "game/ui/UINetworkWait.h"
#include "game/ui/UITopBar.h"

namespace drennvale {
namespace {

// Ties the method table to InvokeRepeating, so both take the name from here.
constexpr const char* kUpdateInfo = "UpdateInfo";

}  // namespace

const engine::MethodTable<UIPopupTimeReward>& UIPopupTimeReward::Methods() {
    static const engine::MethodTable<UIPopupTimeReward> table{{kUpdateInfo, &UIPopupTimeReward::UpdateInfo}};
    return table;
}

void UIPopupTimeReward::Awake() {
    // Icons already in the list win; the search only fills an empty one, in the order that later
    // decides which reward each icon shows.
    if (items.empty())
        for (UILootItem* item : GetComponentsInChildren<UILootItem>(true)) items.emplace_back(item);
}

void UIPopupTimeReward::OnEnable() {
    UpdateInfo();
    InvokeRepeating(kUpdateInfo, kRefreshPeriod, kRefreshPeriod);
}

// Pairs with the InvokeRepeating in OnEnable, so that reopening does not stack a second refresh on
// the first.
void UIPopupTimeReward::OnDisable() { CancelInvoke(); }

std::int64_t UIPopupTimeReward::Elapsed() {
    return TimeRewardCalculator::Elapsed(PlayerProfile::timeReward.startTime, MyProfile::backendTimestamp());
}

std::int64_t UIPopupTimeReward::Capped() {
    return TimeRewardCalculator::Capped(Elapsed(), TitleData::timeRewardData.maxTime);
}

int UIPopupTimeReward::Rate() {
    return TitleData::skillsData.GetSkillStat(SkillType::Benefits, PlayerProfile::GetSkillLevel(SkillType::Benefits));
}

void UIPopupTimeReward::UpdateInfo() {
    // The timer and the button use this uncapped time, while the amounts use Capped: with a
    // maximum of 100 and 130 elapsed, the timer shows 130 and the rewards count 100.
    const std::int64_t elapsed = Elapsed();
    if (engine::GameObject* button = collectButton.get())
        button->SetActive(elapsed >= TitleData::timeRewardData.minTime);
    if (engine::Text* text = timer.get())
        text->SetText("TOTAL PLAYTIME\n<color=yellow>" + Utils::Utils::FormatTime(elapsed, true) + "</color>");
    const std::array<int, kBlueprintKinds> counts = CalculateBlueprints();
    const int amount = CalculateSC();
    // Six icons are needed, one for soft currency and five for blueprints. With fewer, the loop
    // below fills those there are, and the flag keeps the repeating refresh from logging this
    // again.
    if (items.size() < 1 + kBlueprintKinds && !m_LoggedFewIcons) {
        m_LoggedFewIcons = true;
        engine::Log::Error("UIPopupTimeReward> ", items.size(), " loot icons for ", 1 + kBlueprintKinds,
                           " rewards; the first ones show");
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        UILootItem* item = items[i].get();
        if (!item) continue;
        // Icon i shows blueprint kind i - 1, so icon 3 takes counts[2]; icons from 6 on are
        // switched off.
        if (i == 0)
            item->UpdateLoot(amount, LootType::SC, "", std::nullopt, -1);
        else if (i <= kBlueprintKinds)
            item->UpdateLoot(counts[i - 1], LootType::blueprint, "", static_cast<BlueprintType>(i - 1), -1);
        else
            item->gameObject()->SetActive(false);
    }
    if (engine::Text* text = rewardPerMinute.get()) text->SetText("+" + std::to_string(Rate()) + "/m");
}

std::array<int, UIPopupTimeReward::kBlueprintKinds> UIPopupTimeReward::CalculateBlueprints() {
    const std::int64_t maxCost = TitleData::timeRewardData.blueprintMaxTime;
    // Only a bound from 1 to m - 2 reaches the replay.
    if (maxCost <= 0 || maxCost >= Utils::RandomNumberGenerator::m - 1) {
        // Every cost would be 0 and the replay would never end, or the generator cannot draw that wide; the
        // refresh runs twice a second, so this is said once.
        if (!m_LoggedBadCost)
            engine::Log::Error("UIPopupTimeReward> blueprintMaxTime ", maxCost,
                               " cannot price a blueprint; none shown");
        m_LoggedBadCost = true;
        return {};
    }
    return TimeRewardCalculator::CalculateBlueprints(Capped(), PlayerProfile::timeReward.blueprintSeed, maxCost);
}

int UIPopupTimeReward::CalculateSC() const { return TimeRewardCalculator::CalculateSC(Capped(), Rate()); }

void UIPopupTimeReward::OnClickClaim() {
    // Checked again at the click, because the button's state dates from the last refresh.
    if (Elapsed() < TitleData::timeRewardData.minTime) return;
    UINetworkWait::Instance()->Toggle(true);
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    Claim(this).Forget();
}

namespace {

// Every claim ends here: the overlay and the popup go, without the close sound or callback.
void Finish(const engine::Ref<UIPopupTimeReward>& popup) {
    if (UINetworkWait* wait = UINetworkWait::CachedInstance()) wait->Toggle(false);
    if (UIPopupTimeReward* shown = popup.get()) shown->gameObject()->SetActive(false);
}

void Apply(const Json::CollectTimeRewardResponse& answer) {
    // The keys are not taken from this answer; values it lacks keep what the profile had.
    if (answer.virtualCurrency) {
        PlayerProfile::hc = answer.virtualCurrency->HC;
        PlayerProfile::sc = answer.virtualCurrency->SC;
    } else {
        engine::Log::Error("UIPopupTimeReward> collectTimeReward answered without currencies; they stay");
    }
    // Comes after the balances are written, so that the refresh can show the new ones.
    if (UITopBar* topBar = UITopBar::Instance()) {
        topBar->OnRefreshButton(TopBarButtonType::HC, true);
        topBar->OnRefreshButton(TopBarButtonType::SC, true);
    }
    if (answer.blueprints)
        PlayerProfile::blueprints = *answer.blueprints;
    else
        engine::Log::Error("UIPopupTimeReward> collectTimeReward answered without blueprints; they stay");
    if (answer.timeReward)
        PlayerProfile::timeReward = *answer.timeReward;
    else
        engine::Log::Error("UIPopupTimeReward> collectTimeReward answered without a time reward; it stays");
    // Published last, so that a listener reading the profile finds the new time reward in place.
    AlertManager::Instance()->Publish(AlertType::hasTimeReward);
}

}  // namespace

// Static and handed a Ref, because the popup may be gone when the answer comes; after the await
// only Finish reaches for it, and checks it first.
engine::Task<void> UIPopupTimeReward::Claim(engine::Ref<UIPopupTimeReward> popup) {
    Json::CollectTimeRewardResponse answer;
    try {
        answer = co_await CloudFunctions::Execute<CloudFunctions::CollectTimeReward>();
    } catch (const std::exception& e) {
        engine::Log::Error("UIPopupTimeReward> collectTimeReward failed: ", e.what());
        // A failed call leaves the profile as it was.
        Finish(popup);
        co_return;
    }
    // A throw from Apply stops here so that Finish still runs; otherwise the overlay would stay
    // up. Whatever Apply had written by then remains, and an answer without success writes
    // nothing.
    try {
        if (answer.success) Apply(answer);
    } catch (const std::exception& e) {
        engine::Log::Error("UIPopupTimeReward> applying collectTimeReward failed: ", e.what());
    }
    Finish(popup);
}

}  // namespace drennvale
