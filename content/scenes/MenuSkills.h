#pragma once
// The skills and settings screens of the menu scene and their popups (skill upgraded, quit confirmation,
// the insufficient-soft-currency offer).
//   Screens/Skills     skillUpgradeCount, Cells (a honeycomb, one cell per SkillType named after it:
//                      itemIcon, itemName, itemLvl, locked; the roll's skillUpgradeMarker), btnBuy (with
//                      skillUpgradeCost), reachLevelText
//   Screens/Settings   Music, Sfx, HD, Notifications (settingName, settingOn, settingOff)
//   Popups/SkillUpgraded/panel   itemIcon, itemName, itemLvl, itemDesc, itemPrevValue, itemNewValue
//   Popups/QuitConfirmation/panel   btnConfirm, btnCancel
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace drennvale {
enum class PopupType : int;
enum class ScreenType;
class UIPopup;
class UIScreen;
}  // namespace drennvale

namespace content {

namespace skills_screen {
inline constexpr float kCellSize = 240;
inline constexpr float kCellSpacing = 24;
inline constexpr float kCellsWidth = 900;
}  // namespace skills_screen

// The screen component of the skills or settings screen on `object`; null for the other screens.
drennvale::UIScreen* AddSkillsOrSettingsScreen(drennvale::ScreenType type, engine::GameObject* object);
// Their content under the screen's object.
void BuildSkillsOrSettingsContent(drennvale::UIScreen* screen);
// The popup component of the skill-upgraded popup, the quit confirmation or the insufficient-soft-currency
// offer on `object`; null for the other popups.
drennvale::UIPopup* AddSkillsPopup(drennvale::PopupType type, engine::GameObject* object);
// Their content in the popup's panel.
void BuildSkillsPopupContent(drennvale::UIPopup* popup, engine::Transform* panel);

}  // namespace content
