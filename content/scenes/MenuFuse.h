#pragma once

namespace engine {
class GameObject;
}

namespace drennvale {
class UIPopup;
class UIScreen;
}  // namespace drennvale

namespace content {

// The fusion screen's content under its object:
//   Slots         Slot0 (fixes id and rarity), Slot1, Slot2, each with its item button "gear"
//   btnFuse (hidden until the three slots are filled), btnBack
//   Candidates    Viewport/Content: the candidate buttons in a grid, five a row
drennvale::UIScreen* BuildFuseScreen(engine::GameObject* object);

// The fusion reward popup: panel/Items/Item0..Item2 (pictures of items), StartPivots/Start0..2,
// EndPivots/End0..2, glow, and the end objects shown after the reveal: End/itemName, itemRarity, statName,
// statExtraInfo, statPrevValue, statNewValue, maxLevelPrevValue, maxLevelNewValue; its close button is
// the frame's btnClose.
drennvale::UIPopup* BuildFusionRewardPopup(engine::GameObject* object);

}  // namespace content
