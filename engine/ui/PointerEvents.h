#pragma once
#include "engine/math/Vector2.h"
#include "engine/world/Object.h"

namespace engine {

class GameObject;
class Graphic;

// One hit of a screen point on an interface graphic.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    int sortingOrder = 0;
    Vector2 screenPosition;
};

// What a pointer handler is told about the pointer (positions and deltas in screen pixels).
struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    int pointerId = -1;  // touches count from 0; the mouse is -1
    InputButton button = InputButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;  // the object hit at the last event
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> pointerDrag;   // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
};

// Interfaces mixed into components to receive pointer events; the event goes to the first object,
// from the one hit upwards, that has an enabled handler of that kind, and to all its handlers there.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
