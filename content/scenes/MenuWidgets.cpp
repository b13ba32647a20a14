#include "content/scenes/MenuWidgets.h"

#include <utility>

#include "game/ui/PopupType.h"
#include "game/ui/UIPopup.h"

namespace content {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

RectTransform* Rect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                    Vector2 position) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

RectTransform* Full(const std::string& name, Transform* parent) { return Rect(name, parent, {0, 0}, {1, 1}); }

engine::Text* Label(RectTransform* rect, const std::string& text, int size) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* Picture(GameObject* object, std::string sprite, bool raycast) {
    auto* image = object->AddComponent<engine::Image>();
    if (!sprite.empty()) image->SetSprite({std::move(sprite)});
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* FillBar(const std::string& name, Transform* parent) {
    engine::Image* fill = Picture(Rect(name, parent, {0, 0}, {1, 0}, {0, 14}, {0, 7})->gameObject());
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    return fill;
}

void BuildPopupFrame(GameObject* popup, drennvale::UIPopup* component) {
    Picture(popup, {}, true)->SetColor({0, 0, 0, 0.6f});
    RectTransform* panel = Rect("panel", popup->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1100});
    Picture(panel->gameObject(), {}, true);
    Label(Rect("title", panel, {0, 1}, {1, 1}, {0, 120}, {0, -80}), drennvale::ToString(component->popupType), 56);
    GameObject* close = Rect("btnClose", panel, {1, 1}, {1, 1}, {120, 120}, {-70, -70})->gameObject();
    Tappable(close, component, &drennvale::UIPopup::OnClickClose);
}

}  // namespace content
