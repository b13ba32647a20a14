#pragma once
// The small building blocks of the menu scene's builders: rectangles, labels, pictures, buttons and the
// standard popup frame.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/GameObject.h"
#include "engine/world/Object.h"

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
// A horizontal fill bar along the bottom of its parent.
engine::Image* FillBar(const std::string& name, engine::Transform* parent);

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

// Under `view`, a vertical scroll list of item buttons, five a row: Viewport/Content, the content
// growing with its rows. Returns the content, the list's parent.
engine::RectTransform* GearGrid(engine::RectTransform* view);

// The standard popup: a dimmed full-screen background that takes taps, a `panel` with its `title` and the
// close button `btnClose`.
void BuildPopupFrame(engine::GameObject* popup, drennvale::UIPopup* component);

}  // namespace content
