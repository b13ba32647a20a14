#pragma once
// The small builders the menu scene's screens and popups are made of.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace drennvale {
class UIPopup;
}

namespace content {

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, engine::Vector2 sizeDelta = {0, 0},
                            engine::Vector2 position = {0, 0});
// A rectangle filling its parent.
engine::RectTransform* Full(const std::string& name, engine::Transform* parent);
// A centred label that takes no taps.
engine::Text* Label(engine::RectTransform* rect, const std::string& text, int size = 48);
engine::Image* Picture(engine::GameObject* object, std::string sprite = {}, bool raycast = false);
// The standard popup: a dimmed background that takes taps, a `panel` with `title` and `btnClose`.
void BuildPopupFrame(engine::GameObject* popup, drennvale::UIPopup* component);

// A tappable object: a raycast-target image and a button calling `onClick` on `target`.
template <class T>
engine::Button* Tappable(engine::GameObject* object, T* target, void (T::*onClick)()) {
    Picture(object, {}, true);
    auto* button = object->AddComponent<engine::Button>();
    engine::Ref<T> ref = target;
    button->onClick.AddListener([ref, onClick] {
        if (T* t = ref.get()) (t->*onClick)();
    });
    return button;
}

}  // namespace content
