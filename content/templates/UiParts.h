#pragma once
// Small builders for interface objects authored in code: rectangles, labels, pictures and tappable
// controls. Nothing made here takes taps unless it is a tappable control.
#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"

namespace content::ui_parts {

inline engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 sizeDelta = {0, 0},
                                   engine::Vector2 position = {0, 0}) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A rectangle of that size centred at `position` from its parent's centre.
inline engine::RectTransform* Box(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                  engine::Vector2 position = {0, 0}) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
}

inline engine::Text* Label(engine::RectTransform* rect, int size, std::string text = {},
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

inline engine::Image* Picture(engine::RectTransform* rect, std::string sprite = {}, bool raycast = false) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    if (!sprite.empty()) image->SetSprite({std::move(sprite)});
    image->SetRaycastTarget(raycast);
    return image;
}

// A raycast-target picture and a button whose click calls `onClick` on `target` while it lives.
template <class T>
engine::Button* Tappable(engine::RectTransform* rect, T* target, void (T::*onClick)(), std::string sprite = {}) {
    Picture(rect, std::move(sprite), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    engine::Ref<T> ref = target;
    button->onClick.AddListener([ref, onClick] {
        if (T* t = ref.get()) (t->*onClick)();
    });
    return button;
}

}  // namespace content::ui_parts
