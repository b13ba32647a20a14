/*
 * Builds the see-through input blocker and the currency icon, and registers a builder for each
 * under its template name. The blocker is made to catch pointer hits and starts switched off,
 * while the icon and its label are made to let hits pass to whatever lies beneath them.
 */
#include "content/templates/MenuTemplates.h"

#include <string>

#include "engine/math/Color.h"
#include "engine/template/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "game/ui/UINetworkWait.h"

namespace content {
namespace {

engine::GameObject* BuildCanvasBlocker() {
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kCanvasBlockerTemplate));
    root->gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(kBlockerSortingOrder);
    // Takes every pointer hit of the screen, drawn see-through.
    auto* blocker = root->gameObject()->AddComponent<engine::Image>();
    // The raycast target is left as the component sets it, unlike the icon's below, because this
    // image has to receive the hits.
    blocker->SetColor({0, 0, 0, 0.35f});
    root->gameObject()->AddComponent<drennvale::UINetworkWait>();
    // Made on first use and then only switched on and off.
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

engine::GameObject* BuildCurrencyIcon() {
    engine::RectTransform* root = engine::RectTransform::Create(std::string(kCurrencyIconTemplate));
    root->SetSizeDelta({80, 80});
    root->gameObject()->AddComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RectTransform* label = engine::RectTransform::Create("text", root);
    // The label hangs below the icon: centred 70 down and 60 high, it spans 40 to 100 below the
    // centre, starting where the 80-unit icon ends. It is three times as wide as the icon, which
    // leaves room for long amounts.
    label->SetSizeDelta({240, 60});
    label->SetAnchoredPosition({0, -70});
    auto* text = label->gameObject()->AddComponent<engine::Text>();
    text->SetFontSize(44);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return root->gameObject();
}

}  // namespace

void RegisterMenuTemplates() {
    engine::Templates::Register(std::string(kCanvasBlockerTemplate), BuildCanvasBlocker);
    engine::Templates::Register(std::string(kCurrencyIconTemplate), BuildCurrencyIcon);
}

}  // namespace content
