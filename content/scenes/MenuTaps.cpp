/*
 * Simulates a finger tap on an interface object by going through the event system instead of
 * calling a handler directly. TapObject takes the point from CentreOf, raycasts there, works out
 * from the front hit whether a willing control will receive the tap, and then sends it. Its result
 * is therefore a forecast made before the tap, not a report of what the handler did.
 */
#include "content/scenes/MenuTaps.h"

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/world/GameObject.h"
#include "engine/world/Transform.h"

namespace content {
namespace {

// The walk starts at the hit itself and climbs, so a button's own image and an icon nested inside
// it both count as the button.
bool IsWithin(const engine::GameObject* hit, const engine::GameObject* target) {
    for (const engine::Transform* t = hit->transform(); t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

}  // namespace

engine::Vector2 CentreOf(const engine::GameObject* object) {
    engine::Vector3 corners[4];
    engine::RectTransform::Of(object)->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites: (100, 200) and (300, 260) give (200, 230).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

bool TapObject(engine::GameObject* object) {
    if (!object || !object->activeInHierarchy() || !engine::RectTransform::Of(object)) return false;
    const engine::Vector2 point = CentreOf(object);
    engine::EventSystem& events = engine::EventSystem::current();
    const std::vector<engine::RaycastResult> hits = events.RaycastAll(point);
    const bool reached = !hits.empty() && hits.front().gameObject && IsWithin(hits.front().gameObject.get(), object);
    engine::GameObject* control =
        reached ? engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hits.front().gameObject.get())
                : nullptr;
    // A click handler without a Selectable has nothing to disable it, so it counts as taking the
    // tap.
    const auto* selectable = control ? control->GetComponent<engine::Selectable>() : nullptr;
    // Read before the tap: a control may turn itself off when clicked (a purchase button during its roll).
    const bool taken = reached && (!selectable || selectable->IsInteractable());
    events.Tap(point);
    return taken;
}

}  // namespace content
