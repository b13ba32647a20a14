/*
 * Sells skill upgrades and animates the server's random pick. A click runs BuyUpgrade, which
 * checks the tables, the level and the balance, starts DoRandomSequence, takes the price and
 * awaits the server. The two coroutines meet in selectedSkillBackend: the roll resets it to -1 and
 * keeps hopping until BuyUpgrade writes the improved skill there. A refusal, an error or an answer
 * without a changed skill stops the roll through StopRandomUpgradeSequence instead.
 * PlayerProfile's skill total doubles as the index of the next purchase.
 */
#include "game/ui/screens/UIScreenSkills.h"

#include <cctype>
#include <cstddef>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/TitleData.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupInsufficientSC.h"

namespace drennvale {
namespace {

void PlaySfx(Sfx sfx) {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(sfx);
}

void RefreshSC() {
    if (UITopBar* bar = UITopBar::Instance()) bar->OnRefreshButton(TopBarButtonType::SC, true);
}

// Every "{0}" of the pattern replaced by the value.
std::string Format(std::string pattern, int value) {
    const std::string text = std::to_string(value);
    // The search resumes behind the inserted digits, so they are not scanned again: "{0}/{0}" with
    // 12 becomes "12/{0}", then "12/12".
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + text.size()))
        pattern.replace(at, 3, text);
    return pattern;
}

std::string Entry(const std::vector<std::string>& list, SkillType type, const char* listName) {
    const int index = static_cast<int>(type);
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        engine::Log::Error("UIScreenSkills> no ", listName, " for skill ", index);
        return {};
    }
    return list[static_cast<size_t>(index)];
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void UIScreenSkills::Awake() { s_Instance = this; }

void UIScreenSkills::OnEnable() {
    UpdateUpgradesCountAndCost();
    if (engine::Image* marker = skillUpgradeMarker.get()) marker->gameObject()->SetActive(false);
    if (engine::Button* button = skillUpgradeButton.get()) button->SetInteractable(true);
}

// With a total of 3 the next purchase reads entry 3, the fourth of each table. Callers must check
// this before they index either one.
bool UIScreenSkills::HasPurchase(int n) {
    const auto& data = TitleData::skillsData;
    return n >= 0 && static_cast<size_t>(n) < data.levelRequirement.size() && static_cast<size_t>(n) < data.cost.size();
}

std::string UIScreenSkills::SkillDesc(SkillType type, int level) const {
    return Format(Entry(skillsDesc, type, "description"), TitleData::skillsData.GetSkillStat(type, level));
}

std::string UIScreenSkills::SkillDecorator(SkillType type, int level) const {
    return Format(Entry(skillsDescDecorators, type, "value text"), TitleData::skillsData.GetSkillStat(type, level));
}

void UIScreenSkills::UpdateUpgradesCountAndCost() {
    const int n = PlayerProfile::GetTotalSkills();
    if (engine::Text* count = skillUpgradeCount.get()) count->SetText(Upper(Format("You have improved {0} skills", n)));
    engine::GameObject* reach = reachLevelText ? reachLevelText->gameObject() : nullptr;
    engine::GameObject* buy = skillUpgradeButton ? skillUpgradeButton->gameObject() : nullptr;
    if (!HasPurchase(n)) {
        // Every upgrade the tables price has been bought.
        if (reach) reach->SetActive(false);
        if (buy) buy->SetActive(false);
        return;
    }
    const auto& data = TitleData::skillsData;
    const size_t index = static_cast<size_t>(n);
    // The requirement is compared as stored but shown one higher: an entry of 4 is met when
    // level() is 4 and reads "REACH LV. 5".
    if (PlayerProfile::level() < data.levelRequirement[index]) {
        if (reach) reach->SetActive(true);
        if (engine::Text* text = reachLevelText.get())
            text->SetText(Format("REACH LV. {0} TO IMPROVE SKILLS", data.levelRequirement[index] + 1));
        if (buy) buy->SetActive(false);
        return;
    }
    if (engine::Text* cost = skillUpgradeCost.get()) cost->SetText("x" + std::to_string(data.cost[index]));
    if (reach) reach->SetActive(false);
    if (buy) buy->SetActive(true);
}

void UIScreenSkills::OnClickBuyUpgrade() { BuyUpgrade().Forget(); }

engine::Task<void> UIScreenSkills::BuyUpgrade() {
    PlaySfx(Sfx::UIButtonBuy);
    const int n = PlayerProfile::GetTotalSkills();
    if (!HasPurchase(n)) {
        engine::Log::Info("UIScreenSkills> no skill upgrade left to buy");
        co_return;
    }
    const auto& data = TitleData::skillsData;
    if (PlayerProfile::level() < data.levelRequirement[static_cast<size_t>(n)]) co_return;
    const int cost = data.cost[static_cast<size_t>(n)];
    // With a price of 500 and a balance of 320, the popup is given the shortfall of 180.
    if (PlayerProfile::sc < cost) {
        if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) {
            if (auto* popup = popups->ShowPopup<UIPopupInsufficientSC>(PopupType::InsufficientSC)) {
                // The callback can run after this coroutine has ended, so it holds a Ref and does
                // nothing once that is empty. The retry repeats all the checks from the start.
                engine::Ref<UIScreenSkills> retry = this;
                popup->Setup(cost - PlayerProfile::sc, [retry] {
                    if (UIScreenSkills* screen = retry.get()) screen->OnClickBuyUpgrade();
                });
            }
        }
        co_return;
    }

    // Taken before the await, because the screen may be gone when the answer arrives; after it,
    // only this Ref leads to the screen.
    engine::Ref<UIScreenSkills> self = this;
    // Has to come before the request: the roll begins by setting selectedSkillBackend to -1 and
    // would wipe a result written earlier.
    StartRoutine(DoRandomSequence());
    PlayerProfile::sc -= cost;
    RefreshSC();
    if (CTAManager* cta = CTAManager::Instance()) cta->Publish(CTAType::upgrade, true);

    bool ok = false;
    Json::BuySkillResponse answer;
    try {
        answer = co_await CloudFunctions::Execute<CloudFunctions::BuySkill>();
        ok = answer.success;
        if (!ok) engine::Log::Info("UIScreenSkills> buySkill refused: ", answer.errorCode.value_or(""));
    } catch (const std::exception& e) {
        engine::Log::Error("UIScreenSkills> buySkill failed: ", e.what());
    }
    // Refusals and exceptions share this path. Adding the price back, rather than restoring a
    // saved balance, keeps other changes made to it during the wait.
    if (!ok) {
        // Nothing was bought: the soft currency taken at the click goes back.
        PlayerProfile::sc += cost;
        RefreshSC();
        if (UIScreenSkills* screen = self.get()) screen->StopRandomUpgradeSequence();
        co_return;
    }

    // The profile takes the answer even when the screen is gone. An answer without skills counts
    // as -1 and is handled like an update that changed none.
    const int changed = answer.skills ? PlayerProfile::UpdateSkills(*answer.skills) : -1;
    if (answer.virtualCurrency) {
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::hc = answer.virtualCurrency->HC;
    }
    RefreshSC();
    if (answer.timeReward && answer.timeReward->startTime > 0) PlayerProfile::timeReward = *answer.timeReward;
    if (AlertManager* alerts = AlertManager::Instance()) alerts->Publish(AlertType::canBuySkill);
    UIScreenSkills* screen = self.get();
    if (!screen) co_return;
    if (changed < 0) {
        // The roll could never land: end it here, showing what the answer left.
        engine::Log::Info("UIScreenSkills> buySkill changed no skill");
        screen->StopRandomUpgradeSequence();
        screen->UpdateUpgradesCountAndCost();
        co_return;
    }
    screen->selectedSkillBackend = changed;
}

void UIScreenSkills::PlaceMarker(UISkillItem* cell) {
    engine::Image* marker = skillUpgradeMarker.get();
    if (!marker || !cell) return;
    marker->transform()->SetParent(cell->transform(), false);
    marker->transform()->SetLocalPosition(engine::Vector3::zero);
}

engine::Routine UIScreenSkills::DoRandomSequence() {
    selectedSkillBackend = -1;
    if (engine::Image* marker = skillUpgradeMarker.get()) marker->gameObject()->SetActive(true);
    if (engine::Button* button = skillUpgradeButton.get()) button->SetInteractable(false);
    int hops = 0;
    UISkillItem* current = nullptr;
    co_await engine::RealSeconds(randomizeSkillTime);
    while (true) {
        if (!skillsList.empty()) {
            PlaySfx(Sfx::UIButtonGeneric);
            // The result is used directly as an index, so this relies on Range leaving out its
            // upper bound.
            const int pick = engine::Random::Range(0, static_cast<int>(skillsList.size()));
            current = skillsList[static_cast<size_t>(pick)].get();
            PlaceMarker(current);
        }
        // Counted even when there is no cell to mark, so an empty list can still end the loop.
        ++hops;
        // Landing needs both the minimum number of hops and an answer. It is decided before the
        // wait, so an answer that comes during the wait takes one more hop. With the defaults the
        // loop ends after 21 waits of 0.08 s at the earliest, about 1.68 s; a slower answer just
        // adds hops.
        const bool land = hops >= randomizeCountLimit && selectedSkillBackend != -1;
        co_await engine::RealSeconds(randomizeSkillTime);
        if (land) break;
    }
    for (const engine::Ref<UISkillItem>& cell : skillsList)
        if (cell && static_cast<int>(cell->itemType) == selectedSkillBackend) {
            current = cell.get();
            break;
        }
    if (current) {
        PlaySfx(Sfx::UIButtonGeneric);
        PlaceMarker(current);
    }
    // Holds the marker on the result before the popup opens: 5 waits of 0.08 s, or 0.4 s by
    // default.
    co_await engine::RealSeconds(randomizeSkillTime * kLandingWaits);
    if (current) {
        current->Setup();
        SelectedSkillItem = current;
        if (UIPopupManagerMain* popups = UIPopupManagerMain::Instance()) popups->ShowPopup(PopupType::SkillUpgraded);
    } else {
        engine::Log::Error("UIScreenSkills> no skill cell to land on");
    }
    EndRoll();
    UpdateUpgradesCountAndCost();
    if (CTAManager* cta = CTAManager::Instance()) cta->Publish(CTAType::battle, false);
}

// Nothing here supplies a result, so the marker hops on until selectedSkillBackend is set or
// StopRandomUpgradeSequence is called.
void UIScreenSkills::OnStartRandomUpgrade() { StartRoutine(DoRandomSequence()); }

void UIScreenSkills::EndRoll() {
    if (engine::Image* marker = skillUpgradeMarker.get()) marker->gameObject()->SetActive(false);
    if (engine::Button* button = skillUpgradeButton.get()) button->SetInteractable(true);
}

// A stopped roll never reaches its own EndRoll, so the marker and the button are reset here.
void UIScreenSkills::StopRandomUpgradeSequence() {
    StopAllRoutines();
    EndRoll();
}

}  // namespace drennvale
