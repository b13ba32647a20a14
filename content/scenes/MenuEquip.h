#pragma once

namespace engine {
class GameObject;
}

namespace drennvale {
class UIPopup;
class UIScreenEquip;
}  // namespace drennvale

namespace content {

// The equipment screen's content under its object (1080 x 1520 units):
//   Slots         Weapon, Armor, Helmet (left), BackPack, Tech1, Tech2 (right), each with its placeholder "icon"
//   AvatarArea    the touch area that turns the preview soldier (event trigger)
//   Stats         playerStatAttackText, playerStatHPText
//   Blueprints    weapon, armor, helmet, backpack, tech (itemIcon, itemAmount)
//   btnSort (sortModeText), btnFuse
//   Inventory     Viewport/Content: the inventory buttons in a grid, five a row
//   SlotSelector  the two-slot chooser: btnSlot1, btnSlot2, btnExit
void BuildEquipScreen(drennvale::UIScreenEquip* screen);
// The item details popup: itemIcon, itemName, itemDesc, itemLvl, itemStats, itemRarity, rarityFrame,
// btnEquip (equipUnequipToggle), btnUpgrade (upgradeSCPrice), upgradeBPPrice with bpIcon.
drennvale::UIPopup* BuildEquipItemDetailsPopup(engine::GameObject* popup);
// The missing-soft-currency popup as far as the item upgrade uses it: its price label hcPrice.
drennvale::UIPopup* BuildInsufficientSCPopup(engine::GameObject* popup);
// The preview soldier, a root object of the menu scene: UIAvatar, its idle Rotator and the
// AvatarCustomizations with the pivots the item models hang on.
engine::GameObject* BuildAvatarPreview();

}  // namespace content
