#pragma once
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace drennvale {
enum class PopupType : int;
enum class ScreenType;
}  // namespace drennvale

namespace content {

// The menu scene (build index 1): one portrait canvas, 1080 x 1920 units, for the whole meta-game.
// Under its root "MainMenu" (UIMainMenu, the canvas scaler and the stage-scene "Loader"):
//   TopBar        the four counters Level, Energy, SC, HC (btnText, sndText, fill, icon)
//   Screens       UIScreenManager, one screen per ScreenType named after it, Store first
//                 (Store/ScrollView/Viewport/Content)
//   BottomBar     Store, Equip, Maps, Skills, Settings (btnIcon, btnText, locked; a badge "alert" and a
//                 first-run marker "cta" on Store, Equip, Maps and Skills)
//   Popups        UIPopupManagerMain, one popup per menu PopupType named after it (panel, title, btnClose)
//   CurrencyAnimation
// Beside it, a root "OrvelAdsManager": the menu's rewarded-video access.
namespace menu_scene {
inline constexpr int kBuildIndex = 1;
inline constexpr std::string_view kName = "menu";
inline constexpr float kWidth = 1080;
inline constexpr float kHeight = 1920;
inline constexpr float kTopBarHeight = 180;
inline constexpr float kBottomBarHeight = 220;
inline constexpr float kStoreContentHeight = 3000;
inline constexpr int kSortingOrder = 10;  // above the stage's canvas
}  // namespace menu_scene

// The screen of that type under `screens` (a plain UIScreen for a screen whose content comes later).
engine::GameObject* BuildMenuScreen(drennvale::ScreenType type, engine::Transform* screens);
// The popup of that type under `popups` (a plain UIPopup for a popup whose content comes later).
engine::GameObject* BuildMenuPopup(drennvale::PopupType type, engine::Transform* popups);

// Builds the scene into the scene being built; returns the root.
engine::GameObject* BuildMenuScene();
// The root "MainMenu" of the loaded menu scene, shown or not; null when the scene is not loaded.
engine::GameObject* FindMenuRoot();
// Registers it at build index 1 as "menu".
void RegisterMenuScene();

}  // namespace content
