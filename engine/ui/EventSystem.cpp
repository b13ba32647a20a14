/*
 * Turns touches, the mouse or injected calls into handler events on interface objects. OnInput
 * feeds PointerDown, PointerMove and PointerUp, which raycast the position, update the state kept
 * per pointer id and then call handlers. The press fixes which objects receive the release and the
 * drag, and the release decides about the click. Handlers may destroy objects in the middle of a
 * sequence, so targets are held as Ref and read again after handlers have run. For one pointer the
 * order must be down, moves, up.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Engine.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {

// Draw order of an object: its scene, its root's place in it, then sibling indices down to it.
// Comparing two paths lexicographically tells which is drawn later (a child after its parent).
std::vector<int> DrawPath(const GameObject* object) {
    // Collected from the object up to its scene and then reversed. Child 2 of child 1 of the
    // second root in the first scene gives {0, 1, 1, 2}.
    std::vector<int> path;
    const Transform* t = object->transform();
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    const GameObject* root = t->gameObject();
    int rootIndex = 0;
    int sceneIndex = 0;
    // Without a scene both indices stay 0.
    if (Scene* scene = root->scene()) {
        const auto& roots = scene->GetRootGameObjects();
        rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), root) - roots.begin());
        const auto& scenes = Engine::Current().scenes();
        sceneIndex = static_cast<int>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin());
    }
    path.push_back(rootIndex);
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventSystem::EventSystem() {
    // The callback captures nothing and looks up the current engine at each call, so it doesn't
    // depend on this instance staying alive.
    Input::SetPointerOverUIProvider([](int fingerId) {
        // Negative ids stand for the mouse; other ids are searched among the current touches, and
        // an unknown finger counts as not over the interface.
        if (fingerId < 0) {
            const Vector3 mouse = Input::mousePosition();
            return IsScreenPointOverUI({mouse.x, mouse.y});
        }
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Touch touch = Input::GetTouch(i); touch.fingerId == fingerId)
                return IsScreenPointOverUI(touch.position);
        return false;
    });
}

EventSystem& EventSystem::current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::OnInput() {
    // Turning routing off leaves the injection methods working, so pointers can be driven by hand
    // without real input mixing in.
    if (!m_RouteInput) return;
    const int touches = Input::touchCount();
    for (int i = 0; i < touches; ++i) {
        const Touch touch = Input::GetTouch(i);
        switch (touch.phase) {
            case TouchPhase::Began: PointerDown(touch.fingerId, touch.position); break;
            case TouchPhase::Moved: PointerMove(touch.fingerId, touch.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: PointerUp(touch.fingerId, touch.position); break;
        }
    }
    if (touches > 0) return;  // the mouse only mirrors the first finger then
    const Vector3 mouse = Input::mousePosition();
    const Vector2 at{mouse.x, mouse.y};
    // The frame of the press sends no move. The release is tested separately below, so a press and
    // release within one frame still produce both events.
    if (Input::GetMouseButtonDown(0))
        PointerDown(-1, at);
    else if (Input::GetMouseButton(0))
        PointerMove(-1, at);
    if (Input::GetMouseButtonUp(0)) PointerUp(-1, at);
}

void EventSystem::RaycastAll(const Vector2& screenPosition, std::vector<RaycastResult>& results) const {
    // Earlier contents of the caller's vector are dropped even when there is no system to query.
    results.clear();
    auto* system = CanvasUpdateSystem::Find();
    if (!system) return;
    struct Hit {
        RaycastResult result;
        std::vector<int> path;
    };
    std::vector<Hit> hits;
    for (Graphic* graphic : system->graphics()) {
        // The filters run before DrawPath, so the path is built only for graphics that are really
        // hit.
        if (!IsAlive(graphic) || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
        Canvas* canvas = graphic->canvas();
        // The render mode is read from the root canvas, so a nested canvas follows its root
        // whatever its own mode says.
        if (!canvas || canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace) continue;
        if (!CanvasGroup::AllowsRaycasts(graphic->gameObject())) continue;
        if (!graphic->ContainsScreenPoint(screenPosition)) continue;
        hits.push_back({{graphic->gameObject(), graphic, canvas->effectiveSortingOrder(), screenPosition},
                        DrawPath(graphic->gameObject())});
    }
    // Higher sorting order comes first. On a tie the paths are compared with the arguments
    // swapped, which puts the later drawn first: {0, 1, 2} comes before its parent {0, 1}, since a
    // prefix sorts as the smaller path.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.result.sortingOrder != b.result.sortingOrder) return a.result.sortingOrder > b.result.sortingOrder;
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    });
    for (auto& hit : hits) results.push_back(hit.result);
}

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPosition, results);
    return results;
}

RaycastResult EventSystem::RaycastTop(const Vector2& screenPosition) const {
    std::vector<RaycastResult> results;
    RaycastAll(screenPosition, results);
    // A miss still carries the screen position, with null objects.
    return results.empty() ? RaycastResult{nullptr, nullptr, 0, screenPosition} : results.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    // Raycasts again at the last position instead of using the stored hit, so objects shown or
    // hidden since then are taken into account.
    return it != m_Pointers.end() && !RaycastAll(it->second.position).empty();
}

bool EventSystem::IsScreenPointOverUI(const Vector2& screenPosition) {
    // The engine is checked first because current() needs one.
    return Engine::TryCurrent() && !current().RaycastAll(screenPosition).empty();
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    return it == m_Pointers.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::State(int pointerId) {
    // Creates the entry on first use. References into a std::map stay valid while other pointers
    // are added, so callers can hold this one while handlers run.
    PointerEventData& data = m_Pointers[pointerId];
    data.pointerId = pointerId;
    return data;
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPosition, PointerEventData::InputButton button) {
    PointerEventData& data = State(pointerId);
    data.button = button;
    // The delta must be taken before the position is overwritten.
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    data.pressPosition = screenPosition;
    data.eligibleForClick = true;
    data.dragging = false;
    data.used = false;
    data.pointerCurrentRaycast = RaycastTop(screenPosition);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    const Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    data.pointerEnter = over;

    // Climbs from the object hit, so pressing a label inside a control reaches the control's
    // handler.
    Ref<GameObject> pressed =
        ExecuteHierarchy<IPointerDownHandler>(over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // Without a press handler the click handler still takes the press, so it can be clicked.
    if (!pressed && over) pressed = GetEventHandler<IPointerClickHandler>(over.get());
    // Stored after the handlers have run, so OnPointerDown does not yet see this press in
    // pointerPress.
    data.pointerPress = pressed;
    data.clickCount = 1;
    // The drag target is fixed at the press, so a drag stays with it even when the pointer leaves
    // its area. It can be an ancestor of the pressed object, such as a scrolling area around a
    // button.
    data.pointerDrag = over ? GetEventHandler<IDragHandler>(over.get()) : nullptr;
}

void EventSystem::PointerMove(int pointerId, const Vector2& screenPosition) {
    PointerEventData& data = State(pointerId);
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    data.pointerCurrentRaycast = RaycastTop(screenPosition);
    data.pointerEnter = data.pointerCurrentRaycast.gameObject;
    // Does nothing for a pointer without a drag target, so plain hovering just updates position
    // and hit.
    ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const float threshold = static_cast<float>(m_DragThreshold);
        // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 8)
        // gives 100 against 100 and starts the drag; (6, 7) gives 85 and doesn't. The distance
        // counts from the press position, so slow small moves add up.
        if ((data.position - data.pressPosition).sqrMagnitude() < threshold * threshold) return;
        // dragging is still false while the begin handlers run, and the same move goes on to send
        // the first OnDrag.
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // A drag taken by another object than the press cancels the press: no click at the release.
    if (GameObject* press = data.pointerPress.get(); data.pointerPress != data.pointerDrag) {
        // The pressed object gets its release now, so it doesn't stay pressed during the drag. On
        // later moves pointerPress is empty and Execute returns at once for null.
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
    }
    // Read again because the handlers above may have destroyed the target.
    if (GameObject* target = data.pointerDrag.get())
        Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPosition) {
    PointerEventData& data = State(pointerId);
    // A release at a new position counts as a move first, so the drag target gets the final
    // position and the threshold can still be crossed here.
    if (screenPosition != data.position) PointerMove(pointerId, screenPosition);
    data.delta = Vector2::zero;
    data.pointerCurrentRaycast = RaycastTop(screenPosition);
    const Ref<GameObject> over = data.pointerCurrentRaycast.gameObject;
    data.pointerEnter = over;

    // Release handlers come before the click, and the click before the end of the drag.
    Execute<IPointerUpHandler>(data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Fetched after the release handlers, which may have destroyed the pressed object.
    GameObject* press = data.pointerPress.get();
    GameObject* clickHandler = over ? GetEventHandler<IPointerClickHandler>(over.get()) : nullptr;
    // Both the press and the release climb to a handler, so pressing a button's label and
    // releasing on its background still clicks. Releasing over another control doesn't, nor does a
    // press cancelled by a drag.
    if (press && press == clickHandler && data.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        if (GameObject* drag = data.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    // Cleared after the handlers, so they can still read the press and drag state; the mouse entry
    // survives and must start its next press clean.
    data.pointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
    // A lifted finger is gone; the mouse stays where it is.
    if (pointerId >= 0) m_Pointers.erase(pointerId);
}

void EventSystem::Tap(const Vector2& screenPosition, int pointerId) {
    // No move lies between the two, so a tap doesn't start a drag.
    PointerDown(pointerId, screenPosition);
    PointerUp(pointerId, screenPosition);
}

void EventSystem::Drag(const Vector2& from, const Vector2& to, int steps, int pointerId) {
    PointerDown(pointerId, from);
    // At least one move is made, which also keeps the division below away from zero.
    steps = std::max(steps, 1);
    // From (0, 0) to (40, 0) in 4 steps the moves go to x = 10, 20, 30 and 40; with the default
    // threshold the first one already begins the drag.
    for (int i = 1; i <= steps; ++i)
        PointerMove(pointerId, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(pointerId, to);
}

}  // namespace engine
