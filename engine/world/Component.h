#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/MethodTable.h"
#include "engine/world/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;
struct Collision;

// Per-frame hooks a class may override; only those are dispatched.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
    kHookStart = 1u << 3,
};

// Something attached to a game object.
class Component : public Object {
public:
    GameObject* gameObject() const { return m_GameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lookups on the component's object. `G` only defers the use of GameObject to the caller, which must
    // include engine/object/GameObject.h (a missing include is a compile error, never a link error).
    template <class T, class G = GameObject>
    T* GetComponent() const {
        return static_cast<G*>(m_GameObject)->template GetComponent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<G*>(m_GameObject)->template GetComponentInParent<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<G*>(m_GameObject)->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    std::vector<T*> GetComponents() const {
        return static_cast<G*>(m_GameObject)->template GetComponents<T>();
    }
    template <class T, class G = GameObject>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return static_cast<G*>(m_GameObject)->template GetComponentsInChildren<T>(includeInactive);
    }

    // Whether the component has run Awake (its object has been active in the hierarchy).
    bool awoken() const { return m_Awoken; }

    // Lifecycle entry points; Behaviour overrides give them meaning.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    friend class RoutineScheduler;
    friend class DelayedCallScheduler;

    GameObject* m_GameObject = nullptr;
    uint64_t m_Sequence = 0;           // creation order, ties broken by it
    int m_ExecutionOrder = 0;          // declared per class
    uint32_t m_Hooks = 0;              // HookBits the class overrides
    int32_t m_Slot[3] = {-1, -1, -1};  // position in the engine's hook lists (-2: pending)
    bool m_Awoken = false;
    bool m_EnabledNotified = false;  // OnEnable ran and OnDisable has not yet
    bool m_Started = false;
    bool m_PendingStart = false;
    bool m_DestroyScheduled = false;
    int m_StartFrame = 0;             // frame it was queued to start in: it starts in a later one
    uint32_t m_RoutineCount = 0;      // live routines it owns: deactivation skips the search when 0
    uint32_t m_DelayedCallCount = 0;  // pending delayed calls

    virtual bool IsBehaviour() const { return false; }
    virtual bool BehaviourEnabled() const { return true; }
};

// A component that can be enabled and disabled.
class Behaviour : public Component {
public:
    bool enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

private:
    bool m_Enabled = true;
    bool IsBehaviour() const override { return true; }
    bool BehaviourEnabled() const override { return m_Enabled; }
};

// Base of scripted components: the engine calls the hooks a subclass overrides (detected when it is
// added), so an idle component costs nothing per frame. Hooks are public so that detection can see them.
class Kestrane : public Behaviour {
public:
    // Makes the routine runtime exist from the first scripted component on, so that it holds its place
    // among the systems before any routine or delayed call starts. Defined with the routine members.
    Kestrane();

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // Pose callback of an animator on the same object, after its state update.
    virtual void OnAnimatorIK(int /*layer*/) {}

    // Routines run eagerly to their first wait (callers include engine/routine/Routine.h). They keep running while the component is disabled and
    // stop when its object is deactivated or destroyed. Starting one on an inactive object logs an error.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    // From inside one of them, the running routine finishes its current step first.
    void StopAllRoutines();

    // Delayed calls of the methods in the class's table, on scaled time. They survive disabling and
    // deactivation and die with the component.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Calls `method` at once on every component of this object whose table has it.
    void SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, int value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, float value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, const std::string& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // The class's table of methods callable by name (set when the component is added), or null.
    const MethodTableBase* methodTable() const { return m_Methods; }

private:
    friend class GameObject;
    const MethodTableBase* m_Methods = nullptr;
};

// Which per-frame hooks T overrides: a hook not overridden still names Kestrane's member.
template <class T>
constexpr uint32_t HookMaskOf() {
    if constexpr (!std::is_base_of_v<Kestrane, T>) {
        return 0;
    } else {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Kestrane::*)()>) mask |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Kestrane::*)()>) mask |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Kestrane::*)()>) mask |= kHookLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Start), void (Kestrane::*)()>) mask |= kHookStart;
        return mask;
    }
}

// A class declares `static constexpr int ExecutionOrder = N;` to run before (negative) or after others.
template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; })
        return static_cast<int>(T::ExecutionOrder);
    else
        return 0;
}

}  // namespace engine
