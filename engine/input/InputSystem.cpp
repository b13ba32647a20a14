/*
 * Applies queued input events to the key, mouse and touch state once per frame. OnInput first
 * clears what lasts a single frame, drops ended touches, then passes each queued event to Apply.
 * Events that Apply refuses go back into the queue for the next frame. Last, the first touch may
 * drive the mouse, which needs the final touch state of the frame.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/world/Time.h"

namespace engine {

bool InputSystem::anyHeld() const {
    return std::any_of(m_Held.begin(), m_Held.end(), [](bool b) { return b; });
}
bool InputSystem::anyDown() const {
    return std::any_of(m_Down.begin(), m_Down.end(), [](bool b) { return b; });
}

// Raises no up flag, and a KeyUp arriving later for such a key does nothing, as Release ignores
// keys that are not held.
void InputSystem::ReleaseAll() {
    m_Held.fill(false);
    m_Down.fill(false);
    m_Up.fill(false);
}

bool InputSystem::ChangedThisFrame(KeyCode key) const {
    return std::find(m_ChangedKeys.begin(), m_ChangedKeys.end(), key) != m_ChangedKeys.end();
}

bool InputSystem::FingerChangedThisFrame(int fingerId) const {
    return std::find(m_ChangedFingers.begin(), m_ChangedFingers.end(), fingerId) != m_ChangedFingers.end();
}

Touch* InputSystem::FindTouch(int fingerId) {
    for (auto& t : m_Touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// A repeated press of a held key raises no second down flag.
void InputSystem::Press(KeyCode key) {
    const int i = Index(key);
    if (m_Held[i]) return;
    m_Held[i] = true;
    m_Down[i] = true;
}

void InputSystem::Release(KeyCode key) {
    const int i = Index(key);
    if (!m_Held[i]) return;
    m_Held[i] = false;
    m_Up[i] = true;
}

// True means the event is used up, even when it was ignored; false is returned only for a key or
// finger that already changed this frame.
bool InputSystem::Apply(const Event& e, float now) {
    switch (e.type) {
        case EventType::KeyDown:
        case EventType::KeyUp:
            if (ChangedThisFrame(e.key)) return false;
            m_ChangedKeys.push_back(e.key);
            e.type == EventType::KeyDown ? Press(e.key) : Release(e.key);
            return true;
        case EventType::MouseMove:
            // Several moves in one frame add up: x going from 10 to 15 and then 12 gives 5 - 3 =
            // 2.
            m_MouseDelta += e.position - m_Mouse;
            m_Mouse = e.position;
            return true;
        case EventType::TouchBegin: {
            // Without this wait, a begin queued right after an end would find the ended touch
            // still listed and be ignored. By the next frame OnInput has removed it.
            if (FingerChangedThisFrame(e.fingerId)) return false;
            if (!touchSupported) return true;
            if (FindTouch(e.fingerId)) {
                Log::Warning("Touch ", e.fingerId, " began while already down; ignored");
                return true;
            }
            // With multi-touch off, a second finger is dropped without a log; its later moves and
            // lift then count as not down.
            if (!multiTouchEnabled && !m_Touches.empty()) return true;
            m_ChangedFingers.push_back(e.fingerId);
            Touch t;
            t.fingerId = e.fingerId;
            t.position = t.rawPosition = e.position;
            t.tapCount = e.tapCount;
            t.phase = TouchPhase::Began;
            m_Touches.push_back(t);
            m_TouchChangeTime.push_back(now);
            return true;
        }
        case EventType::TouchMove:
        case EventType::TouchEnd:
        case EventType::TouchCancel: {
            if (FingerChangedThisFrame(e.fingerId)) return false;
            Touch* t = FindTouch(e.fingerId);
            if (!t) {
                // A finger that never began (or was dropped) has nothing to move or lift.
                if (touchSupported) Log::Warning("Touch ", e.fingerId, " is not down; event ignored");
                return true;
            }
            m_ChangedFingers.push_back(e.fingerId);
            // The touch's position in m_Touches also finds its entry in m_TouchChangeTime.
            const size_t index = static_cast<size_t>(t - m_Touches.data());
            if (e.hasPosition) {
                t->deltaPosition = e.position - t->position;
                t->position = e.position;
            }
            // A touch that began at 2.0 s and moves at 2.5 s gets 0.5, unless the event brings its
            // own time.
            t->deltaTime = e.deltaTime >= 0 ? e.deltaTime : now - m_TouchChangeTime[index];
            m_TouchChangeTime[index] = now;
            t->phase = e.type == EventType::TouchMove  ? TouchPhase::Moved
                       : e.type == EventType::TouchEnd ? TouchPhase::Ended
                                                       : TouchPhase::Canceled;
            return true;
        }
    }
    return true;
}

void InputSystem::OnInput() {
    const float now = Time::unscaledTime();
    m_Down.fill(false);
    m_Up.fill(false);
    m_MouseDelta = Vector2::zero;
    m_ChangedKeys.clear();
    m_ChangedFingers.clear();

    // Lifted fingers are gone the frame after; the others rest until an event moves them.
    for (size_t i = m_Touches.size(); i-- > 0;) {
        // Walks backwards so that erasing does not shift entries still to be visited. Both vectors
        // lose the same index to stay parallel.
        const TouchPhase phase = m_Touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(i));
            m_TouchChangeTime.erase(m_TouchChangeTime.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (auto& t : m_Touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2::zero;
    }

    // Deferred events keep their order and stand ahead of anything queued later. For KeyDown,
    // KeyUp, KeyDown of one key, three frames each apply one event.
    m_Deferred.clear();
    for (const Event& e : m_Queue)
        if (!Apply(e, now)) m_Deferred.push_back(e);
    m_Queue.swap(m_Deferred);

    if (simulateMouseWithTouches) SimulateMouse();
}

void InputSystem::SimulateMouse() {
    // Without a finger there is nothing to follow: the button went up with the lift, a frame ago.
    if (m_Touches.empty()) return;
    // The front touch is the oldest one still listed; when it goes, the next finger takes over the
    // mouse position.
    const Touch& t = m_Touches.front();
    m_MouseDelta += t.position - m_Mouse;
    m_Mouse = t.position;
    // A queued Mouse0 event applied this frame wins over the touch.
    if (ChangedThisFrame(KeyCode::Mouse0)) return;
    if (t.phase == TouchPhase::Began) Press(KeyCode::Mouse0);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) Release(KeyCode::Mouse0);
}

}  // namespace engine
