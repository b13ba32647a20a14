/*
 * Fits a panel to the safe area once at Start, then narrows it if it is still wider than maxWidth.
 */
#include "game/ui/UIWidthLimit.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SafeAreaContainer.h"

namespace drennvale {

void UIWidthLimit::Start() {
    engine::RectTransform* rect = engine::RectTransform::Of(this);
    if (!rect) {
        engine::Log::Error("UIWidthLimit: '", name(), "' is not an interface element");
        return;
    }
    // Comes first because the width test below must see the size that the safe area leaves.
    SafeAreaContainer::ApplySafeArea(rect);
    if (rect->rect().width <= static_cast<float>(maxWidth)) return;
    // With both horizontal anchors at 0.5 the width no longer stretches with the parent, so the
    // size delta sets it directly. The vertical values are kept.
    rect->SetAnchorMin({0.5f, rect->anchorMin().y});
    rect->SetAnchorMax({0.5f, rect->anchorMax().y});
    rect->SetSizeDelta({static_cast<float>(maxWidth), rect->sizeDelta().y});
}

}  // namespace drennvale
