#pragma once

namespace drennvale {
class UIPopupManagerGame;
}

namespace content {

// The in-stage popups on their own overlay canvas, above the HUD: hint, pause, back to menu, revive,
// the two tutorials, area progress with its chapter path and top-view camera, and the reached stage.
// Each is authored inactive; the returned manager lists them.
namespace stage_popups {
inline constexpr int kLootSlots = 8;
inline constexpr int kPathPoints = 1;  // authored once; the path copies them to the chapter's count
}  // namespace stage_popups

drennvale::UIPopupManagerGame* BuildStagePopups();

}  // namespace content
