/*
 * Holds one engine's input state and the queue that feeds it. Queue only stores events; OnInput
 * applies them, so the accessors give the same answers for the whole frame unless ReleaseAll
 * clears the keys. Input reads this state and InputScript fills the queue.
 */
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/world/EngineSystem.h"

namespace engine {

// The engine's input state (per engine): applies queued events first thing in each frame.
class InputSystem : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Input; }
    void OnInput() override;

    enum class EventType { KeyDown, KeyUp, MouseMove, TouchBegin, TouchMove, TouchEnd, TouchCancel };
    // One queued change. Key events use only `key`; touch events are matched by `fingerId`.
    struct Event {
        EventType type = EventType::KeyDown;
        KeyCode key = KeyCode::None;
        int fingerId = 0;
        Vector2 position;
        // Read for moves, lifts and cancels of a touch; MouseMove and TouchBegin take `position`
        // regardless.
        bool hasPosition = false;
        float deltaTime = -1;
        int tapCount = 1;
    };
    void Queue(const Event& event) { m_Queue.push_back(event); }
    int pending() const { return static_cast<int>(m_Queue.size()); }

    bool held(KeyCode key) const { return m_Held[Index(key)]; }
    bool down(KeyCode key) const { return m_Down[Index(key)]; }
    bool up(KeyCode key) const { return m_Up[Index(key)]; }
    bool anyHeld() const;
    bool anyDown() const;
    Vector2 mousePosition() const { return m_Mouse; }
    Vector2 mouseDelta() const { return m_MouseDelta; }
    // The next OnInput may erase or add touches, so don't keep references to elements across
    // frames.
    const std::vector<Touch>& touches() const { return m_Touches; }
    void ReleaseAll();

    bool multiTouchEnabled = true;
    bool touchSupported = true;
    bool simulateMouseWithTouches = true;
    // Empty means no override is set, which differs from false.
    std::optional<bool> pointerOverUI;
    std::function<bool(int)> pointerOverUIProvider;

private:
    // Out-of-range codes share slot 0, that of KeyCode::None, so array access stays in bounds.
    static int Index(KeyCode key) {
        const int i = static_cast<int>(key);
        return i >= 0 && i < kKeyCodeCount ? i : 0;
    }
    // False when the event must wait for the next frame.
    bool Apply(const Event& event, float now);
    void Press(KeyCode key);
    void Release(KeyCode key);
    Touch* FindTouch(int fingerId);
    void SimulateMouse();
    bool ChangedThisFrame(KeyCode key) const;
    bool FingerChangedThisFrame(int fingerId) const;

    // Held lasts until release; the down and up flags are cleared at the start of each OnInput.
    std::array<bool, kKeyCodeCount> m_Held{};
    std::array<bool, kKeyCodeCount> m_Down{};
    std::array<bool, kKeyCodeCount> m_Up{};
    Vector2 m_Mouse;
    Vector2 m_MouseDelta;
    std::vector<Touch> m_Touches;
    std::vector<float> m_TouchChangeTime;  // parallel to m_Touches
    std::vector<Event> m_Queue;
    // Filled and swapped with m_Queue within OnInput; a member so its storage is reused.
    std::vector<Event> m_Deferred;
    // Keys and fingers already changed this frame; Apply defers further events for them.
    std::vector<KeyCode> m_ChangedKeys;
    std::vector<int> m_ChangedFingers;
};

}  // namespace engine
