/*
 * Lets the player put alike items into the fusion slots and sends them to be fused into one.
 * Reload empties the slots and refills the candidate list from PlayerProfile; a tap then moves an
 * item in or out, and the item in slot 0 decides which others stay unlocked. OnClickFuse opens the
 * reward popup and starts Fuse, which waits for the server. On success ApplyFusion writes the
 * answer into the profile and reloads before the result is revealed; otherwise the popup is
 * closed.
 */
#include "game/ui/screens/UIScreenFuse.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/backend/CloudFunctions.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Const.h"
#include "game/ui/ItemIdOrder.h"
#include "game/ui/PopupType.h"
#include "game/ui/TopBarButtonType.h"
#include "game/ui/UIPopupManagerMain.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITopBar.h"
#include "game/ui/popups/UIPopupFusionReward.h"

namespace drennvale {
namespace {

using Item = PlayerProfile::PlayerItem;

constexpr int kUnfusableRarity = 5;  // the highest rarity: nothing fuses into more

// Level plays no part, so copies of one item at levels 3 and 7 can be fused if their rarity is the
// same.
bool Alike(const Item& a, const Item& b) { return a.id == b.id && a.rarity == b.rarity; }

void ShowEquipScreen() {
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Equip);
}

}  // namespace

void UIScreenFuse::Awake() { s_Instance = this; }

void UIScreenFuse::OnEnable() {
    // Done here because Reload does not touch the button, and returns at once when no profile is
    // loaded.
    ShowFuseButton(false);
    Reload();
}

bool UIScreenFuse::OnBackKey() {
    ShowEquipScreen();
    return true;
}

void UIScreenFuse::ShowFuseButton(bool shown) {
    if (engine::GameObject* button = fuseBtn.get(); button && button->activeSelf() != shown) button->SetActive(shown);
}

void UIScreenFuse::Reload() {
    if (!PlayerProfile::loaded) return;
    // Slots are emptied before the list is rebuilt, so UpdateLocked finds no first item and leaves
    // the candidates unlocked and unselected.
    for (std::size_t i = 0; i < equipSlots.size(); ++i)
        if (UIFuseSlot* slot = Slot(i)) slot->OnEquipToggle(nullptr);
    LoadGear();
    UpdateLocked();
    UpdateAlerts();
    RefreshLayout();
}

void UIScreenFuse::LoadGear() {
    while (gearItems.size() < PlayerProfile::items.size()) {
        engine::GameObject* made = engine::Instantiate(gearPrefab, gearTransform.get());
        auto* button = made ? made->GetComponent<UIEquipGearButton>() : nullptr;
        if (!button) {
            engine::Log::Error("UIScreenFuse> the candidate button template makes no UIEquipGearButton");
            if (made) engine::Object::Destroy(made);
            break;
        }
        gearItems.emplace_back(button);
    }
    std::vector<Item> sorted = PlayerProfile::items;
    // Groups copies of an item together: type, then id, then higher rarity and higher level first.
    // Being stable, the sort keeps the profile's order for items equal on all four.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item& a, const Item& b) {
        if (a.type != b.type) return static_cast<int>(a.type) < static_cast<int>(b.type);
        if (const int byId = CompareItemIds(a.id, b.id); byId != 0) return byId < 0;
        if (a.rarity != b.rarity) return a.rarity > b.rarity;
        return a.level > b.level;
    });
    // Counts buttons used, apart from the items visited, so a skipped item leaves no gap. For one
    // item in rarities 5, 4 and 3, the 5 is passed over, the 4 gets button 0 and the 3 gets button
    // 1.
    std::size_t next = 0;
    for (const Item& item : sorted) {
        if (item.rarity >= kUnfusableRarity) continue;
        if (next >= gearItems.size()) break;
        UIEquipGearButton* button = gearItems[next++].get();
        if (!button) continue;
        button->fusing = true;
        button->Setup(item, false);
        button->transform()->SetParent(gearTransform.get(), false);
    }
    // Goes on from the first unused button and hides what an earlier, longer list left visible.
    for (; next < gearItems.size(); ++next)
        if (UIEquipGearButton* button = gearItems[next].get()) button->gameObject()->SetActive(false);
}

void UIScreenFuse::UpdateLocked() {
    const UIFuseSlot* first = Slot(0);
    // While slot 0 is empty there is nothing to be alike to, so no candidate is locked.
    const bool fixed = first && first->equipped();
    for (const engine::Ref<UIEquipGearButton>& listed : gearItems) {
        UIEquipGearButton* button = listed.get();
        if (!button || !button->gameObject()->activeSelf()) continue;
        button->UpdateLocked(fixed && !Alike(button->item, first->item()));
        bool selected = false;
        for (std::size_t i = 0; i < equipSlots.size() && !selected; ++i)
            if (const UIFuseSlot* slot = Slot(i); slot && slot->equipped())
                selected = slot->item().instanceId == button->item.instanceId;
        button->UpdateSelected(selected);
    }
}

void UIScreenFuse::UpdateAlerts() {
    std::map<std::pair<std::string, int>, int> alike;
    // Counts the whole inventory by id and rarity. Three copies at one rarity raise the alert on
    // their buttons; two copies, or three spread over two rarities, do not.
    for (const Item& item : PlayerProfile::items) ++alike[{item.id, item.rarity}];
    for (const engine::Ref<UIEquipGearButton>& listed : gearItems) {
        UIEquipGearButton* button = listed.get();
        if (!button || !button->gameObject()->activeSelf()) continue;
        const auto found = alike.find({button->item.id, button->item.rarity});
        button->UpdateAlert(found != alike.end() && found->second > 2);
    }
}

void UIScreenFuse::RefreshLayout() {
    engine::Transform* list = gearTransform.get();
    auto* group = list ? list->GetComponentInChildren<engine::LayoutGroup>(false) : nullptr;
    engine::RectTransform* rect = group ? engine::RectTransform::Of(group) : nullptr;
    if (!rect) return;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Works as a toggle on the instance id, so it makes no difference whether the button tapped is in
// the list or in a slot. The fuse button is hidden up front and comes back only on the paths that
// find the slots full.
void UIScreenFuse::OnEquipToggleItem(UIEquipGearButton* btn) {
    if (!btn) return;
    ShowFuseButton(false);
    const std::string& instanceId = btn->item.instanceId;
    // The slot count stands for "in no slot", and the loop stops at the first match.
    std::size_t holding = equipSlots.size();
    for (std::size_t i = 0; i < equipSlots.size() && holding == equipSlots.size(); ++i)
        if (const UIFuseSlot* slot = Slot(i); slot && slot->equipped() && slot->item().instanceId == instanceId)
            holding = i;

    if (holding < equipSlots.size()) {
        // Without the first item nothing else may stay: it fixed what they had to be alike to.
        if (holding == 0) {
            for (std::size_t i = 0; i < equipSlots.size(); ++i)
                if (UIFuseSlot* slot = Slot(i)) slot->OnEquipToggle(nullptr);
        } else {
            // Emptying a later slot leaves the others as they are; the next alike item goes into
            // the first gap.
            Slot(holding)->OnEquipToggle(nullptr);
        }
    } else {
        UIFuseSlot* empty = nullptr;
        for (std::size_t i = 0; i < equipSlots.size() && !empty; ++i)
            if (UIFuseSlot* slot = Slot(i); slot && !slot->equipped()) empty = slot;
        // With no slot free the tap changes nothing, so the button hidden above has to be shown
        // again.
        if (!empty) {
            ShowFuseButton(true);
            return;
        }
        const UIFuseSlot* first = Slot(0);
        if (first && first->equipped()) {
            // Refuses an item of another id or rarity here as well, whatever the lock state of its
            // button.
            if (!Alike(btn->item, first->item())) return;
            empty->OnEquipToggle(btn);
            // With three slots, the second item leaves one empty and the button stays hidden; the
            // third fills the last and shows it. Slot positions without a control are ignored.
            bool full = true;
            for (std::size_t i = 0; i < equipSlots.size(); ++i)
                if (const UIFuseSlot* slot = Slot(i); slot && !slot->equipped()) full = false;
            ShowFuseButton(full);
        } else if (UIFuseSlot* slot = Slot(0)) {
            slot->OnEquipToggle(btn);
        }
    }
    // Runs after the slots have changed, since locks and selection marks are derived from what
    // they hold now.
    UpdateLocked();
}

void UIScreenFuse::OnClickBack() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    ShowEquipScreen();
}

void UIScreenFuse::OnClickFuse() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    std::vector<Item> items;
    std::vector<std::string> instanceIds;
    for (std::size_t i = 0; i < equipSlots.size(); ++i) {
        if (const UIFuseSlot* slot = Slot(i); slot && slot->equipped()) {
            // Items and ids are copied out of the slots, because the slots are emptied by Reload
            // before the fusion is finished.
            items.push_back(slot->item());
            instanceIds.push_back(slot->item().instanceId);
        }
    }
    UIPopupManagerMain* popups = UIPopupManagerMain::Instance();
    auto* popup = popups ? popups->ShowPopup<UIPopupFusionReward>(PopupType::FusionReward) : nullptr;
    if (popup) popup->Setup(items);
    // One type can stand for all, as the slots accept only items alike to the first. It is the
    // fallback class for the result when the answer names none.
    const EquipType fusedType = items.empty() ? EquipType::None : items.front().type;
    Fuse(this, popup, std::move(instanceIds), fusedType).Forget();
}

// Needs an answer with instanceId and itemId set, which Fuse checks before calling. The profile is
// brought up to date first, then the screen is reloaded from it, and the result is read back last
// so that it reflects what was stored.
PlayerProfile::PlayerItem UIScreenFuse::ApplyFusion(const Json::ItemModifyResponse& answer, EquipType fusedType) {
    const std::string& instanceId = *answer.instanceId;
    // Without a class word a new item takes the kind of the items it was made of.
    const auto kind = static_cast<std::size_t>(fusedType);
    // The view points into the answer or the constant table, so no text is copied. A type beyond
    // the table gives an empty class.
    const std::string_view itemClass = answer.itemClass                       ? std::string_view(*answer.itemClass)
                                       : kind < Const::itemClassToType.size() ? Const::itemClassToType[kind]
                                                                              : std::string_view();
    PlayerProfile::UpdateItemData(instanceId, *answer.itemId, itemClass, answer.rarity, answer.level);
    if (answer.revokedId) {
        for (const std::string& id : *answer.revokedId) PlayerProfile::RevokeItem(id);
    } else {
        engine::Log::Error("UIScreenFuse> fuseItems answered without the revoked items; none is removed");
    }
    if (answer.virtualCurrency) {
        // The answer carries balances, not differences, so they replace the old amounts.
        PlayerProfile::sc = answer.virtualCurrency->SC;
        PlayerProfile::hc = answer.virtualCurrency->HC;
    } else {
        engine::Log::Error("UIScreenFuse> fuseItems answered without currencies; they stay as they were");
    }
    if (answer.blueprints)
        PlayerProfile::blueprints = *answer.blueprints;
    else
        engine::Log::Error("UIScreenFuse> fuseItems answered without blueprints; they stay as they were");
    if (UITopBar* topBar = UITopBar::Instance()) {
        topBar->OnRefreshButton(TopBarButtonType::HC, true);
        topBar->OnRefreshButton(TopBarButtonType::SC, true);
    }
    ShowFuseButton(false);
    // Takes the used items out of the slots and the list, now that the profile no longer holds the
    // revoked ones.
    Reload();
    return PlayerProfile::GetItemData(instanceId);
}

engine::Task<void> UIScreenFuse::Fuse(engine::Ref<UIScreenFuse> screen, engine::Ref<UIPopupFusionReward> popup,
                                      std::vector<std::string> instanceIds, EquipType fusedType) {
    // Stays false on a refusal, an incomplete answer, a screen that is gone or an exception, so
    // they all reach the single cleanup at the end.
    bool fused = false;
    try {
        CloudFunctions::FuseItems::Parameters parameters;
        parameters.instanceIds = std::move(instanceIds);
        const Json::ItemModifyResponse answer = co_await CloudFunctions::Execute<CloudFunctions::FuseItems>(parameters);
        if (!answer.success) {
            engine::Log::Info("UIScreenFuse> the fusion was refused: ", answer.error.value_or("no reason given"));
        } else if (!answer.instanceId || answer.instanceId->empty() || !answer.itemId) {
            // Nothing to reveal and nothing to store the result under: the items stay where they are.
            engine::Log::Error("UIScreenFuse> fuseItems answered success without the resulting item; ignored");
        } else if (UIScreenFuse* shown = screen.get()) {
            const PlayerProfile::PlayerItem result = shown->ApplyFusion(answer, fusedType);
            // If the popup was closed during the wait, the fusion still counts and is in the
            // profile; only the reveal is skipped.
            if (UIPopupFusionReward* reward = popup.get(); reward && reward->gameObject()->activeSelf())
                reward->ShowReward(result);
            fused = true;
        }
    } catch (const std::exception& e) {
        engine::Log::Error("UIScreenFuse> fuseItems failed: ", e.what());
    }
    if (fused) co_return;
    // The popup was opened before the request, so without a result it has to be taken down here.
    if (UIPopupFusionReward* reward = popup.get()) reward->gameObject()->SetActive(false);
}

}  // namespace drennvale
