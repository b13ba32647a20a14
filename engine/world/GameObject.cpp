/*
 * Builds game objects, keeps their cached active flag in step with parent and scene, and wakes,
 * enables or disables components when that flag flips. CreateWith links an object to a parent or a
 * scene's roots, and Attach later adds components, waking them at once if the object is active.
 * SetActive changes the object's own flag and hands over to RefreshActive, which works through
 * CollectFlips and the two component passes. Awake can destroy or deactivate its own object, so
 * state is tested again after it.
 */
#include "engine/world/GameObject.h"

#include "engine/core/Log.h"
#include "engine/world/Engine.h"
#include "engine/world/Scene.h"

namespace engine {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateWith(new Transform(), std::move(name), parent);
}

GameObject* GameObject::CreateWith(Transform* transform, std::string name, Transform* parent) {
    Engine& engine = Engine::Current();
    auto* object = new GameObject(std::move(name));
    object->m_Transform = transform;
    object->m_Transform->m_GameObject = object;
    // The transform does not go through Attach, so it is marked here and ActivateComponents will
    // not call its Awake.
    object->m_Transform->m_Awoken = true;
    object->m_Transform->m_Sequence = engine.NextSequence();
    object->m_Components.push_back(object->m_Transform);
    engine.Register(object);
    // A destroyed parent counts as none: the object becomes a root of the creation scene.
    if (parent && IsAlive(parent)) {
        object->m_Scene = parent->gameObject()->m_Scene;
        parent->m_Children.push_back(object->m_Transform);
        object->m_Transform->m_Parent = parent;
    } else {
        object->m_Scene = engine.creationScene();
        object->m_Scene->m_Roots.push_back(object);
    }
    // Must follow the linking above, because ComputeActive reads the parent or the scene. No
    // callbacks run for this first value.
    object->m_ActiveInHierarchy = object->ComputeActive();
    return object;
}

GameObject::GameObject(std::string name) : m_Name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '", m_Name, "': layer ", layer, " is out of range 0-31");
        return;
    }
    m_Layer = layer;
}

void GameObject::SetActive(bool value) {
    if (destroyed() || m_ActiveSelf == value) return;
    m_ActiveSelf = value;
    RefreshActive();
}

bool GameObject::ComputeActive() const {
    if (!m_ActiveSelf || m_Dying || destroyed()) return false;
    // Uses the parent's cached flag instead of climbing the chain, so a parent must be updated
    // before its children, as CollectFlips does.
    if (m_Transform->m_Parent) return m_Transform->m_Parent->gameObject()->m_ActiveInHierarchy;
    return m_Scene && m_Scene->m_Activated;
}

void GameObject::RefreshActive() {
    // First every flag of the subtree flips, then the callbacks run in pre-order: a parent's Awake already
    // sees its children active. The walk holds handles, so a callback that destroys or moves an object never
    // makes another one be skipped; the scratch is shared by nested walks (each keeps its own range), so
    // steady toggling allocates nothing. Both passes are idempotent per object.
    auto& scratch = Engine::Current().m_ChildScratch;
    const size_t begin = scratch.size();
    CollectFlips(scratch);
    const size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i) {
        // Indexed afresh on each turn, since a nested walk may grow the shared vector and move its
        // storage.
        GameObject* go = scratch[i].get();
        if (!go) continue;
        // Reads the flag as it stands now, not as it was when collected, because an earlier
        // callback may have flipped it back.
        if (go->m_ActiveInHierarchy)
            go->ActivateComponents();
        else
            go->DeactivateComponents();
    }
    scratch.resize(begin);
}

void GameObject::CollectFlips(std::vector<Ref<GameObject>>& out) {
    const bool now = ComputeActive();
    if (now == m_ActiveInHierarchy) return;  // the subtree below follows this flag: nothing else flips
    m_ActiveInHierarchy = now;
    out.emplace_back(this);
    for (auto* child : m_Transform->m_Children) child->gameObject()->CollectFlips(out);
}

void GameObject::ActivateComponents() {
    Engine& engine = Engine::Current();
    // A snapshot by handle: a component destroyed by another's Awake must not make the next be skipped.
    // Components added meanwhile woke in AddComponent already.
    auto& scratch = engine.m_ComponentScratch;
    const size_t begin = scratch.size();
    for (auto* c : m_Components) scratch.emplace_back(c);
    const size_t end = scratch.size();
    // Drops this call's range on every exit, including the early returns below, so an outer walk
    // finds the scratch at the size it expects.
    struct Restore {
        std::vector<Ref<Component>>& v;
        size_t size;
        ~Restore() { v.resize(size); }
    } restore{scratch, begin};
    for (size_t i = begin; i < end; ++i) {
        Component* c = scratch[i].get();
        if (!c || c->m_DestroyScheduled) continue;
        if (!c->m_Awoken) {
            // Set before the call, so an activation nested inside Awake does not run Awake a
            // second time.
            c->m_Awoken = true;
            c->Awake();
            // Components not reached yet keep m_Awoken false and get their Awake at a later
            // activation, if the object survives.
            if (destroyed() || !m_ActiveInHierarchy) return;
            if (c->destroyed()) continue;
        }
        if (c->BehaviourEnabled() && !c->m_EnabledNotified) {
            engine.OnComponentEnabled(c);
            c->OnEnable();
            if (destroyed() || !m_ActiveInHierarchy) return;
        }
    }
}

void GameObject::DeactivateComponents() {
    Engine& engine = Engine::Current();
    // The size is read again on each turn because OnDisable may add components, which would
    // invalidate the iterators of a range loop.
    for (size_t i = 0; i < m_Components.size(); ++i) {
        Component* c = m_Components[i];
        if (c->destroyed()) continue;
        // Runs for disabled components too, while OnDisable below needs an earlier enable
        // notification.
        engine.NotifyDeactivated(c);
        if (c->m_EnabledNotified) {
            engine.OnComponentDisabled(c);
            c->OnDisable();
        }
    }
}

void GameObject::Attach(Component* component, uint32_t hooks, int executionOrder) {
    Engine& engine = Engine::Current();
    component->m_GameObject = this;
    component->m_Hooks = hooks;
    component->m_ExecutionOrder = executionOrder;
    component->m_Sequence = engine.NextSequence();
    // Any one of the four hooks keeps m_Started as it is: a mask of kHookUpdate alone does not
    // mark the component started.
    if ((hooks & (kHookStart | kHookUpdate | kHookFixedUpdate | kHookLateUpdate)) == 0)
        component->m_Started = true;  // nothing to start
    m_Components.push_back(component);
    StructureChanged();
    // On an inactive object the component is only stored. ActivateComponents gives it Awake and
    // OnEnable when the object becomes active.
    if (destroyed() || m_Dying || !m_ActiveInHierarchy) return;
    component->m_Awoken = true;
    component->Awake();
    if (component->destroyed() || destroyed() || !m_ActiveInHierarchy) return;
    if (component->BehaviourEnabled() && !component->m_EnabledNotified) {
        engine.OnComponentEnabled(component);
        component->OnEnable();
    }
}

// Changes m_Scene alone; root lists and active flags are left as they are.
void GameObject::SetSceneRecursive(Scene* scene) {
    m_Scene = scene;
    for (auto* child : m_Transform->m_Children) child->gameObject()->SetSceneRecursive(scene);
}

// Component helpers that need the GameObject type.
Transform* Component::transform() const { return m_GameObject ? m_GameObject->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference stays valid when there is no object.
    static const std::string empty;
    return m_GameObject ? m_GameObject->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return m_GameObject ? m_GameObject->tag() : empty;
}

bool Component::CompareTag(std::string_view tag) const { return m_GameObject && m_GameObject->CompareTag(tag); }

void Behaviour::SetEnabled(bool value) {
    if (m_Enabled == value || destroyed()) return;
    m_Enabled = value;
    GameObject* go = gameObject();
    // Without an active object and a past Awake, only the flag changes and no callback runs.
    if (!go || !go->activeInHierarchy() || !awoken()) return;
    Engine& engine = Engine::Current();
    if (value && !m_EnabledNotified) {
        engine.OnComponentEnabled(this);
        OnEnable();
    } else if (!value && m_EnabledNotified) {
        engine.OnComponentDisabled(this);
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const { return m_Enabled && gameObject() && gameObject()->activeInHierarchy(); }

}  // namespace engine
