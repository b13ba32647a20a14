/*
 * Assembles a tooltip bubble from a 600 x 240 frame and two centred lines, and returns its
 * component with the object switched off. Whoever shows the bubble has to activate it first.
 */
#include "content/scenes/PopupMini.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/ui/UIPopupMini.h"

namespace content {
namespace {

void Line(const char* name, engine::RectTransform* parent, float y, int size) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchorMin({0, 0.5f});
    rect->SetAnchorMax({1, 0.5f});
    // The anchors span the parent's width, so -40 leaves 20 free on each side: 560 of 600.
    rect->SetSizeDelta({-40, 80});
    rect->SetAnchoredPosition({0, y});
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
}

}  // namespace

drennvale::UIPopupMini* BuildPopupMini(engine::Transform* parent) {
    engine::RectTransform* rect = engine::RectTransform::Create("PopupMini", parent);
    rect->SetSizeDelta({600, 240});
    rect->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    // At a height of 80 the lines cover 10 to 90 and -70 to 10 about the centre, so they meet
    // without overlapping.
    Line("title", rect, 50, 44);
    Line("text", rect, -30, 36);
    auto* bubble = rect->gameObject()->AddComponent<drennvale::UIPopupMini>();
    rect->gameObject()->SetActive(false);
    return bubble;
}

}  // namespace content
