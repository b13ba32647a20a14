#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/world/Component.h"
#include "engine/world/Transform.h"

namespace engine {

class Scene;

enum class HideFlags : uint32_t { None = 0, HideInHierarchy = 1, DontSave = 2, HideAndDontSave = 3 };

// A named thing in a scene: a transform, a tag, a layer, an active flag and its components.
class GameObject final : public Object {
public:
    // Created in the scene being built, else the active scene; under `parent` when one is given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The same with a transform of a derived kind (the UI's rectangle transform), owned by the object.
    static GameObject* CreateWith(Transform* transform, std::string name, Transform* parent = nullptr);

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int layer() const { return m_Layer; }
    void SetLayer(int layer);
    HideFlags hideFlags() const { return m_HideFlags; }
    void SetHideFlags(HideFlags flags) { m_HideFlags = flags; }

    bool activeSelf() const { return m_ActiveSelf; }
    bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    // Does nothing when the value is unchanged; callbacks fire only where activeInHierarchy flips.
    void SetActive(bool value);

    Transform* transform() const { return m_Transform; }
    Scene* scene() const { return m_Scene; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto* component = new T(std::forward<Args>(args)...);
        if constexpr (std::is_base_of_v<Kestrane, T>) static_cast<Kestrane*>(component)->m_Methods = MethodTableOf<T>();
        Attach(component, HookMaskOf<T>(), ExecutionOrderOf<T>());
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (auto* c : m_Components)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto* c : m_Components)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Depth-first, pre-order, this object first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : m_Transform->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = m_Transform; t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            if (!includeInactive && !go->m_ActiveInHierarchy) continue;
            if (auto* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<Component*>& components() const { return m_Components; }

    // Changes whenever a component is added to or removed from any object, an object is destroyed or a
    // transform changes parent: what caches of found components (a collider's body, an animator's scripts)
    // compare against instead of searching on every use.
    static uint64_t structureVersion() { return s_StructureVersion; }
    static void StructureChanged() { ++s_StructureVersion; }

    // Calls `method` at once on every component whose class table has it (disabled ones too). By
    // default a message nobody receives logs an error; an inactive object receives nothing.
    void SendMessage(std::string_view method, SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, int value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, float value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, const std::string& value,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options);

private:
    friend class Engine;
    friend class Transform;
    friend class Behaviour;

    explicit GameObject(std::string name);
    ~GameObject() override;

    void Attach(Component* component, uint32_t hooks, int executionOrder);
    // Recomputes activeInHierarchy for this subtree, waking or disabling components where it flips.
    void RefreshActive();
    void CollectFlips(std::vector<Ref<GameObject>>& out);
    bool ComputeActive() const;
    void ActivateComponents();
    void DeactivateComponents();
    void SetSceneRecursive(Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        for (auto* c : m_Components)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        for (auto* child : m_Transform->children()) child->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    HideFlags m_HideFlags = HideFlags::None;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyScheduled = false;
    bool m_Dying = false;  // being destroyed: nothing in it wakes any more
    Transform* m_Transform = nullptr;
    Scene* m_Scene = nullptr;
    std::vector<Component*> m_Components;
    size_t m_EngineIndex = 0;
    static inline uint64_t s_StructureVersion = 1;
};

}  // namespace engine
