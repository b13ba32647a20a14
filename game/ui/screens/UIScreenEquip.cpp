/*
 * Shows the player's items and loadout, and edits the loadout locally until the screen is left.
 * Reload redraws from PlayerProfile: the inventory buttons are filled first, then the slots are
 * bound to those buttons. A toggle picks a slot, writes PlayerProfile::equippedItems through
 * SetSlot or ClearSlot and reloads, or opens the slot selector when there is a choice to make.
 * OnDisable sends the loadout if equippedUpdated is set, and the answer replaces the local copy
 * unless that was edited in the meantime.
 */
#include "game/ui/screens/UIScreenEquip.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "game/backend/CloudFunctionCall.h"
#include "game/combat/AvatarCustomizations.h"
#include "game/core/sound/SoundFxManager.h"
#include "game/core/utilities/Const.h"
#include "game/data/AssetManager.h"
#include "game/ui/AlertManager.h"
#include "game/ui/CTAManager.h"
#include "game/ui/ItemIdOrder.h"
#include "game/ui/UIAvatar.h"
#include "game/ui/UIEquipBlueprintButton.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIScreenManager.h"
#include "game/ui/UITutorialCTA.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "game/ui/screens/UIEquipSlotSelector.h"

namespace drennvale {

namespace {

using Item = PlayerProfile::PlayerItem;

// Negative, zero or positive as a sorts before, with or after b on one key.
int Descending(int a, int b) { return (a < b) - (a > b); }
// Ascending(1, 3) is 0 - 1 = -1, so 1 comes first, while Descending(1, 3) is 1 - 0 = 1, so 3 does.
// Comparing rather than subtracting cannot overflow.
int Ascending(int a, int b) { return (a > b) - (a < b); }

// Guards the array accesses in SetSlot and ClearSlot, which ignore an index outside the loadout.
bool InSlotRange(int slot) { return slot >= 0 && slot < static_cast<int>(PlayerProfile::equippedItems.size()); }

}  // namespace

void UIScreenEquip::Awake() {
    s_Instance = this;
    const AssetManager* assets = AssetManager::Instance();
    for (std::size_t i = 0; i < equipSlots.size(); ++i) {
        UIEquipSlot* slot = equipSlots[i].get();
        if (!slot) continue;
        // The position in equipSlots becomes the slot's index into PlayerProfile::equippedItems
        // and m_EmptiedHere, so the two orders must agree.
        slot->index = static_cast<int>(i);
        const auto type = static_cast<std::size_t>(slot->itemType());
        engine::GameObject* placeholder = slot->icon.get();
        engine::Image* image = placeholder ? placeholder->GetComponent<engine::Image>() : nullptr;
        if (image && assets && assets->sprites && type < assets->sprites->bluePrintIcons.size())
            image->SetSprite({assets->sprites->bluePrintIcons[type]});
    }
}

void UIScreenEquip::OnEnable() {
    // Without a loaded profile the screen stays as it is; nothing here tries again later, so
    // another call to Reload has to fill it.
    if (PlayerProfile::loaded) Reload();
}

void UIScreenEquip::OnDisable() {
    SaveEquipped();
    PlayerProfile::ResetNewItems();
}

// The order matters: LoadEquipped finds buttons through FindButton, which sees only active ones
// already set up by LoadGear. The layout is rebuilt once the buttons are in place. Callers change
// the profile first and then call this, as the widgets are overwritten from it.
void UIScreenEquip::Reload() {
    if (UIEquipSlotSelector* selector = slotSelector.get()) selector->gameObject()->SetActive(false);
    if (engine::Text* label = sortModeText.get())
        label->SetText(sortMode == SortMode::bySlot ? "By Slot" : "By Rarity");
    LoadBlueprints();
    LoadGear();
    LoadEquipped();
    RefreshLayout();
    if (engine::Text* attack = playerStatAttackText.get())
        attack->SetText(std::to_string(PlayerProfile::GetPlayerDamage(WeaponType::None, false)));
    if (engine::Text* hp = playerStatHPText.get()) hp->SetText(std::to_string(PlayerProfile::GetPlayerHP()));
}

void UIScreenEquip::LoadBlueprints() {
    for (const engine::Ref<UIEquipBlueprintButton>& counter : blueprintItems)
        if (UIEquipBlueprintButton* button = counter.get()) button->UpdateData();
}

std::vector<Item> UIScreenEquip::SortedItems(SortMode mode) {
    std::vector<Item> sorted = PlayerProfile::items;
    std::stable_sort(sorted.begin(), sorted.end(), [mode](const Item& a, const Item& b) {
        const int rarity = Descending(a.rarity, b.rarity);
        const int type = Ascending(static_cast<int>(a.type), static_cast<int>(b.type));
        // The mode only swaps the first two keys. Take type 1 with rarity 2 against type 2 with
        // rarity 5: by slot the first item leads on its lower type, by rarity the second leads on
        // its higher rarity. Ties fall through to the id and then to the higher level.
        int order = mode == SortMode::bySlot ? (type != 0 ? type : rarity) : (rarity != 0 ? rarity : type);
        if (order == 0) order = CompareItemIds(a.id, b.id);
        if (order == 0) order = Descending(a.level, b.level);
        return order < 0;
    });
    return sorted;
}

void UIScreenEquip::LoadGear() {
    const std::size_t owned = PlayerProfile::items.size();
    // Buttons are reused between reloads, and only the shortfall is instantiated. If the template
    // fails, the loop stops rather than trying forever, and the list stays shorter than the
    // inventory.
    while (gearItems.size() < owned) {
        engine::GameObject* made = engine::Instantiate(gearPrefab, gearTransform.get());
        auto* button = made ? made->GetComponent<UIEquipGearButton>() : nullptr;
        if (!button) {
            engine::Log::Error("UIScreenEquip> the inventory button template makes no UIEquipGearButton");
            if (made) engine::Object::Destroy(made);
            break;
        }
        gearItems.emplace_back(button);
    }
    const std::vector<Item> sorted = SortedItems(sortMode);
    // Covers a list that could not grow enough: with 12 items and 10 buttons, the first 10 in sort
    // order are shown.
    const std::size_t shown = std::min(sorted.size(), gearItems.size());
    for (std::size_t j = 0; j < shown; ++j) {
        UIEquipGearButton* button = gearItems[j].get();
        if (!button) continue;
        button->Setup(sorted[j], true);
        button->transform()->SetParent(gearTransform.get(), false);
        // Moving each button to the end in turn leaves the siblings in sorted order, whatever
        // order the previous sort left them in.
        button->transform()->SetAsLastSibling();
    }
    // Surplus buttons are switched off but keep their last item, which is why FindButton skips
    // inactive ones.
    for (std::size_t j = shown; j < gearItems.size(); ++j)
        if (UIEquipGearButton* button = gearItems[j].get()) button->gameObject()->SetActive(false);

    // The marker is added once, as a child of the first button in the pool. It therefore stays
    // with that button, whichever item a later sort puts there.
    if (!ctaAdded && owned > 0 && !gearItems.empty() && gearItems.front()) {
        engine::GameObject* marker = engine::Instantiate(ctaPrefab, gearItems.front()->transform());
        if (auto* cta = marker ? marker->GetComponent<UITutorialCTA>() : nullptr) {
            cta->type = CTAType::inventory;
            ctaAdded = true;
            // Subscribes again, now with its type.
            marker->SetActive(false);
            marker->SetActive(true);
        } else {
            engine::Log::Error("UIScreenEquip> the call-to-action template makes no UITutorialCTA");
        }
    }
}

UIEquipGearButton* UIScreenEquip::FindButton(const std::string& instanceId) const {
    // An empty id means no item, so it must not match a button whose item has no instance id.
    if (instanceId.empty()) return nullptr;
    for (const engine::Ref<UIEquipGearButton>& listed : gearItems) {
        UIEquipGearButton* button = listed.get();
        if (button && button->gameObject()->activeSelf() && button->item.instanceId == instanceId) return button;
    }
    return nullptr;
}

void UIScreenEquip::LoadEquipped() {
    const std::size_t slots = std::min(PlayerProfile::equippedItems.size(), equipSlots.size());
    for (std::size_t i = 0; i < slots; ++i) {
        UIEquipSlot* slot = equipSlots[i].get();
        if (!slot) continue;
        const std::string& id = PlayerProfile::equippedItems[i];
        // An id that no active button shows empties the slot on screen only; the loadout entry
        // keeps the id.
        slot->OnEquipToggle(id.empty() ? nullptr : FindButton(id));
    }
    UIAvatar* avatar = UIAvatar::Instance();
    if (AvatarCustomizations* dressed = avatar ? avatar->customizations.get() : nullptr) dressed->LoadEquipped();
}

void UIScreenEquip::RefreshLayout() {
    auto* group = GetComponentInChildren<engine::LayoutGroup>(false);
    engine::RectTransform* rect = group ? engine::RectTransform::Of(group) : nullptr;
    if (!rect) return;
    // Puts the list back at its top: y returns to 0 and x is kept.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UIScreenEquip::HideOtherItems(UIEquipGearButton* btn) {
    for (const engine::Ref<UIEquipGearButton>& listed : gearItems) {
        UIEquipGearButton* button = listed.get();
        // Hidden buttons are also out of FindButton's reach until the next Reload sets them up
        // again.
        if (button && button != btn && !button->item.Equipped()) button->gameObject()->SetActive(false);
    }
    RefreshLayout();
}

void UIScreenEquip::SetSlot(int slot, const std::string& instanceId) {
    if (!InSlotRange(slot)) return;
    PlayerProfile::equippedItems[static_cast<std::size_t>(slot)] = instanceId;
    // A filled slot is no longer one emptied here, so its entry is sent as an id and not as null.
    m_EmptiedHere[static_cast<std::size_t>(slot)] = false;
}

void UIScreenEquip::ClearSlot(int slot) {
    if (!InSlotRange(slot)) return;
    PlayerProfile::equippedItems[static_cast<std::size_t>(slot)].clear();
    // The flag tells a slot the player emptied from one that was already empty; SendEquipped sends
    // the first as null and the second as an empty string.
    m_EmptiedHere[static_cast<std::size_t>(slot)] = true;
}

void UIScreenEquip::OnEquipToggleItem() {
    const UIEquipGearButton* selected = SelectedEquipItem();
    if (!selected) {
        engine::Log::Error("UIScreenEquip> no item selected to equip");
        return;
    }
    OnEquipToggleItem(selected->item.instanceId);
}

// The id may be a reference into a button's own item, as the overload without arguments passes it.
// Reload sets the buttons up again and can change that text, so the id must not be read after
// Reload.
void UIScreenEquip::OnEquipToggleItem(const std::string& instanceId) {
    UIEquipGearButton* button = FindButton(instanceId);
    if (!button) {
        engine::Log::Error("UIScreenEquip> no inventory button shows item '", instanceId, "'");
        return;
    }
    if (PlayerProfile::IsItemEquipped(instanceId)) {
        for (const engine::Ref<UIEquipSlot>& listed : equipSlots) {
            UIEquipSlot* slot = listed.get();
            const UIEquipGearButton* held = slot ? slot->equipped() : nullptr;
            // Slots are matched by instance id, not by item id, so a second copy of the same item
            // in another slot is left alone.
            if (!held || held->item.instanceId != instanceId) continue;
            slot->OnEquipToggle(nullptr);
            ClearSlot(slot->index);
            Reload();
            break;
        }
    } else {
        const EquipType type = button->itemType;
        std::vector<UIEquipSlot*> ofType;
        for (const engine::Ref<UIEquipSlot>& listed : equipSlots)
            if (UIEquipSlot* slot = listed.get(); slot && slot->itemType() == type) ofType.push_back(slot);
        // The slot table, not the controls found, decides the rule. With fewer than two slots of
        // the type, the item replaces whatever its slot holds. With two or more, the first empty
        // one in equipSlots order is taken, and only when none is empty does the player choose.
        const auto slotsOfType = std::count(Const::equipmentSlotType.begin(), Const::equipmentSlotType.end(), type);
        UIEquipSlot* target = nullptr;
        if (slotsOfType < 2) {
            target = ofType.empty() ? nullptr : ofType.front();
        } else {
            const auto empty =
                std::find_if(ofType.begin(), ofType.end(), [](UIEquipSlot* s) { return !s->equipped(); });
            target = empty == ofType.end() ? nullptr : *empty;
        }
        if (target) {
            target->OnEquipToggle(button);
            SetSlot(target->index, instanceId);
            Reload();
        } else if (slotsOfType < 2) {
            Reload();
        } else if (UIEquipSlotSelector* selector = slotSelector.get()) {
            // Filtering comes first, so that the chooser opens over an inventory reduced to this
            // item and the equipped ones. The Reload on its way out brings the others back.
            HideOtherItems(button);
            selector->Show(button, ofType);
        }
    }
    // Also set when only the chooser was opened: its later pick goes through SetSlot, which does
    // not touch this flag, and would otherwise not be sent.
    equippedUpdated = true;
    AlertManager::Instance()->Publish(AlertType::canUpgrade);
    CTAManager::Instance()->Publish(CTAType::inventory, true);
}

void UIScreenEquip::OnClickSortMode() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    sortMode = sortMode == SortMode::rarity ? SortMode::bySlot : SortMode::rarity;
    Reload();
}

void UIScreenEquip::OnClickFuse() {
    if (SoundFxManager* sounds = SoundFxManager::Instance()) sounds->PlaySfx(Sfx::UIButtonGeneric);
    if (UIScreenManager* screens = UIScreenManager::Instance()) screens->ShowScreen(ScreenType::Fuse);
}

void UIScreenEquip::SaveEquipped() {
    if (!equippedUpdated) return;
    // Cleared before sending, so an edit made while the request runs, or a failure, can set it
    // again without being overwritten here.
    equippedUpdated = false;
    SendEquipped(this, PlayerProfile::equippedItems, m_EmptiedHere).Forget();
}

// Static, with its arguments taken by value: the call is not awaited, so the coroutine works on
// its own snapshot and checks the screen reference after the wait.
engine::Task<void> UIScreenEquip::SendEquipped(engine::Ref<UIScreenEquip> screen, std::vector<std::string> sent,
                                               std::array<bool, PlayerProfile::kSlotCount> emptied) {
    CloudFunctions::EquipItems::Parameters parameters;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // Both conditions are needed. For "a", "", "" with only the second slot flagged, the
        // entries sent are "a", null and "".
        const bool null = sent[i].empty() && i < emptied.size() && emptied[i];
        parameters.equippedItems.push_back(null ? std::nullopt : std::optional<std::string>(sent[i]));
    }
    // A save that did not go through marks the loadout changed again, so leaving the screen sends it anew.
    auto failed = [&screen] {
        if (UIScreenEquip* equip = screen.get()) equip->equippedUpdated = true;
    };
    Json::EquipItemsResponse answer;
    try {
        answer = co_await CloudFunctions::Execute<CloudFunctions::EquipItems>(parameters);
    } catch (const std::exception& e) {
        engine::Log::Error("UIScreenEquip> equipItems failed: ", e.what());
        failed();
        co_return;
    }
    if (answer.error) {
        engine::Log::Error("UIScreenEquip> equipItems refused: ", *answer.error);
        failed();
        co_return;
    }
    if (!answer.equippedItems || answer.equippedItems->size() != static_cast<std::size_t>(PlayerProfile::kSlotCount)) {
        engine::Log::Error("UIScreenEquip> equipItems answered without six slots; the loadout stays as edited");
        co_return;
    }
    // Edited again while the answer was on its way: the newer edit stands and is sent when the screen is left.
    if (PlayerProfile::equippedItems != sent) co_return;
    // The server's list is taken over as the confirmed loadout, and only then are the emptied
    // marks dropped. On the earlier exits they stay, so the next save still sends those slots as
    // null.
    PlayerProfile::equippedItems = std::move(*answer.equippedItems);
    if (UIScreenEquip* equip = screen.get()) equip->m_EmptiedHere.fill(false);
}

}  // namespace drennvale
