#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/routine/Task.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"
#include "game/data/PlayerProfile.h"
#include "game/ui/UIEquipBlueprintButton.h"
#include "game/ui/UIEquipGearButton.h"
#include "game/ui/UIScreen.h"
#include "game/ui/screens/UIEquipSlot.h"
#include "game/ui/screens/UIEquipSlotSelector.h"

namespace drennvale {

// The equipment screen: the six slots of the loadout, the sorted inventory, the blueprint counters, the
// player's attack and hit points and the preview soldier. The loadout is edited locally and sent with
// "equipItems" when the screen is left, only when it was changed.
class UIScreenEquip : public UIScreen {
public:
    enum class SortMode : int { rarity = 0, bySlot = 1 };

    UIScreenEquip() { screenType = ScreenType::Equip; }
    static UIScreenEquip* Instance() { return s_Instance.get(); }

    std::vector<engine::Ref<UIEquipSlot>> equipSlots;       // in slot-table order
    std::vector<engine::Ref<UIEquipGearButton>> gearItems;  // grows, never shrinks
    std::vector<engine::Ref<UIEquipBlueprintButton>> blueprintItems;
    engine::Ref<engine::Transform> gearTransform;
    engine::Ref<engine::Transform> blueprintsTransform;
    engine::TemplateHandle gearPrefab;
    engine::TemplateHandle ctaPrefab;
    engine::Ref<UIEquipSlotSelector> slotSelector;
    engine::Ref<engine::Text> sortModeText;
    engine::Ref<engine::Text> playerStatAttackText;
    engine::Ref<engine::Text> playerStatHPText;
    bool equippedUpdated = false;
    bool ctaAdded = false;
    // For the life of the process, never stored.
    static inline SortMode sortMode = SortMode::rarity;

    // The inventory button whose details popup is open.
    UIEquipGearButton* SelectedEquipItem() const { return m_SelectedEquipItem.get(); }
    void SelectedEquipItem(UIEquipGearButton* button) { m_SelectedEquipItem = button; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Reload();
    void LoadBlueprints();
    void LoadGear();
    void LoadEquipped();
    // Leaves only `btn` and the equipped items in the inventory.
    void HideOtherItems(UIEquipGearButton* btn);

    // Equips or unequips the selected button's item.
    void OnEquipToggleItem();
    // The same for the owned item of that instance id, wherever its button now sits (the details popup
    // passes the item it shows: an upgrade re-sorts the inventory under it).
    void OnEquipToggleItem(const std::string& instanceId);
    void OnClickSortMode();
    void OnClickFuse();

    // Loadout edits of this screen: an item into a slot, or a slot emptied (sent as null).
    void SetSlot(int slot, const std::string& instanceId);
    void ClearSlot(int slot);

    // The profile's items in the order of `mode` (stable: items equal on every key keep the profile's order).
    static std::vector<PlayerProfile::PlayerItem> SortedItems(SortMode mode);
    // The active inventory button showing that instance id; none when there is none.
    UIEquipGearButton* FindButton(const std::string& instanceId) const;

private:
    void RefreshLayout();
    void SaveEquipped();
    static engine::Task<void> SendEquipped(engine::Ref<UIScreenEquip> screen, std::vector<std::string> sent,
                                           std::array<bool, PlayerProfile::kSlotCount> emptied);

    static inline engine::Ref<UIScreenEquip> s_Instance;
    engine::Ref<UIEquipGearButton> m_SelectedEquipItem;
    // Slots emptied on this screen since the last loadout the server confirmed.
    std::array<bool, PlayerProfile::kSlotCount> m_EmptiedHere{};
};

}  // namespace drennvale
