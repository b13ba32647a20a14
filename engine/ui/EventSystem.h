#pragma once
#include <map>
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "engine/world/EngineSystem.h"
#include "engine/world/GameObject.h"

namespace engine {

// Routes pointers to the interface: hit tests screen points against the enabled raycast-target
// graphics of screen-space canvases (topmost first) and sends press, release, click and drag events
// to the handlers on the object hit or its ancestors. Pointers are injected (tests, or the input
// layer each frame); positions are screen pixels.
class EventSystem : public EngineSystem {
public:
    // Answers the input's "is the pointer over an interface element" from now on.
    EventSystem();
    // The current engine's (created on first use).
    static EventSystem& current();

    // Right after the input of the frame: touches (or, without touches, the left mouse button) become
    // pointer presses, moves and releases, so the interface answers the player's fingers.
    SystemOrder order() const override { return SystemOrder::EventSystem; }
    void OnInput() override;
    bool routesInput() const { return m_RouteInput; }
    void SetRoutesInput(bool value) { m_RouteInput = value; }

    // Every graphic under the point, topmost first: higher canvas sorting order, then later in the
    // hierarchy (drawn later). Graphics under a canvas group that does not block raycasts are skipped.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
    void RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const;
    // Whether the pointer (-1 the mouse, 0.. touches) is known and its last position is over a graphic.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Whether any graphic takes a hit at this point (for the input layer's over-interface flag).
    static bool IsScreenPointOverUI(const Vector2& screenPosition);

    // Pixels a pressed pointer must move before a drag begins.
    int pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(int pixels) { m_DragThreshold = pixels < 0 ? 0 : pixels; }

    GameObject* currentSelectedGameObject() const { return m_Selected.get(); }
    void SetSelectedGameObject(GameObject* object) { m_Selected = object; }

    // Pointer injection.
    void PointerDown(int pointerId, const Vector2& screenPosition,
                     PointerEventData::InputButton button = PointerEventData::InputButton::Left);
    void PointerMove(int pointerId, const Vector2& screenPosition);
    void PointerUp(int pointerId, const Vector2& screenPosition);
    // Press and release at one point.
    void Tap(const Vector2& screenPosition, int pointerId = -1);
    // Press at `from`, move in `steps` equal moves to `to`, release there.
    void Drag(const Vector2& from, const Vector2& to, int steps = 4, int pointerId = -1);
    // The state of a known pointer, or null.
    const PointerEventData* pointer(int pointerId) const;

    // The first object from `start` upwards with an enabled handler of that kind.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object;
             object = object->transform()->parent() ? object->transform()->parent()->gameObject() : nullptr)
            if (HasHandler<Handler>(object)) return object;
        return nullptr;
    }
    // Calls every enabled handler of that kind on the object; false when there was none.
    template <class Handler, class Call>
    static bool Execute(GameObject* target, Call call) {
        if (!target || !IsAlive(target)) return false;
        std::vector<Ref<Handler>> handlers;
        for (auto* handler : target->GetComponents<Handler>())
            if (IsLive(handler)) handlers.emplace_back(handler);
        for (auto& handler : handlers)
            if (Handler* h = handler.get(); h && IsLive(h)) call(*h);
        return !handlers.empty();
    }
    // Execute on the first object from `start` upwards that has such a handler; returns that object
    // (empty if a handler destroyed it).
    template <class Handler, class Call>
    static Ref<GameObject> ExecuteHierarchy(GameObject* start, Call call) {
        Ref<GameObject> target = IsAlive(start) ? GetEventHandler<Handler>(start) : nullptr;
        if (target) Execute<Handler>(target.get(), call);
        return target;
    }

private:
    bool m_RouteInput = true;

    template <class Handler>
    static bool HasHandler(GameObject* object) {
        for (auto* handler : object->GetComponents<Handler>())
            if (IsLive(handler)) return true;
        return false;
    }
    // A handler counts while its object is active and, for a behaviour, while it is enabled.
    template <class Handler>
    static bool IsLive(Handler* handler) {
        auto* component = dynamic_cast<Component*>(handler);
        if (!component || !IsAlive(component) || !component->gameObject()->activeInHierarchy()) return false;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        return !behaviour || behaviour->enabled();
    }

    RaycastResult RaycastTop(const Vector2& screenPosition) const;
    PointerEventData& State(int pointerId);
    void ProcessDrag(PointerEventData& data);

    std::map<int, PointerEventData> m_Pointers;
    Ref<GameObject> m_Selected;
    int m_DragThreshold = 10;
};

}  // namespace engine
