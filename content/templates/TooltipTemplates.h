#pragma once
#include <string_view>

namespace engine {
class Transform;
}
namespace drennvale {
class UIPopupManager;
}

namespace content {

// The tooltip bubble of a popup manager's canvas (UIPopupMini), authored inactive. Under its root "PopupMini":
//   shadow, textFitter (the body copy that sizes the bubble) holding border, bgContent, bgHeader,
//   divider, titleFitter (with textTitle), textContent, cornerBR (the bottom-right corner element, the
//   tenth graphic, which the screen-edge correction measures) and arrows/arrow0 .. arrow7.
inline constexpr std::string_view kPopupMiniTemplate = "UI_PopupMini";
inline constexpr float kPopupMiniWidth = 560;
inline constexpr float kPopupMiniHeight = 260;

// Safe to call more than once.
void RegisterTooltipTemplates();
// A bubble from the template under `canvas`, made the manager's bubble.
void BuildPopupMini(drennvale::UIPopupManager* manager, engine::Transform* canvas);

}  // namespace content
