/*
 * Converts the pixel safe area to anchor fractions once in Start, so a later change of the area
 * needs another ApplySafeArea call.
 */
#include "game/core/SafeAreaContainer.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace drennvale {

void SafeAreaContainer::Start() {
    if (engine::RectTransform* rect = engine::RectTransform::Of(this))
        ApplySafeArea(rect);
    else
        engine::Log::Error("SafeAreaContainer: '", name(), "' is not an interface element");
}

engine::Rect SafeAreaContainer::GetSafeArea() { return engine::Screen::safeArea(); }

void SafeAreaContainer::ApplySafeArea(engine::RectTransform* container) {
    if (!container) return;
    const engine::Rect area = GetSafeArea();
    const engine::Vector2 screen(static_cast<float>(engine::Screen::width()),
                                 static_cast<float>(engine::Screen::height()));
    // A screen without size would divide by zero below, so the anchors stay as they are.
    if (screen.x <= 0 || screen.y <= 0) return;
    // On a screen 2000 wide, an area starting at 100 and 1800 wide gives anchors from 0.05 to
    // 0.95.
    const engine::Vector2 min(area.x / screen.x, area.y / screen.y);
    const engine::Vector2 max((area.x + area.width) / screen.x, (area.y + area.height) / screen.y);
    container->SetAnchorMin(min);
    container->SetAnchorMax(max);
}

}  // namespace drennvale
