#pragma once
// The developer tools as the scenes place them; built only into developer builds.
#include <span>
#include <string_view>

namespace engine {
class Transform;
}

namespace content {

// The start-up scene's screenshot placeholder "ScreenShotTaker", kept for the whole run.
void BuildStartupDeveloperTools();

// "DevTools" under the menu root: "btnDevTools" (switches the debug overlay on and hides itself), the
// overlay's "showDebugBtn" and "DebugHUD" (hideDebugBtn, godModeText, useOldInput and a button per
// handler), and the cheats panel "Cheats" ("btnCheats" opens and closes its "buttons").
void BuildMenuDeveloperTools(engine::Transform* menuRoot);

// "DevTools" on the stage's canvas: "btnDevTools" (switches the debug overlay and the frame-rate
// read-out "FPS" on), the debug overlay as in the menu, and the stats tester "StatsTester".
void BuildStageDeveloperTools(engine::Transform* canvas);

// One step of the menus scenario's walk through the developer tools, paths under the menu root.
struct DeveloperWalkStep {
    std::string_view heading;
    std::string_view tap;
    std::string_view shown;
    std::string_view close;
};
std::span<const DeveloperWalkStep> DeveloperMenuWalk();

}  // namespace content
