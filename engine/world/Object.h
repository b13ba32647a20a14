#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

// Identity of an engine object: a slot and the generation it had when the object was made. A slot's
// generation moves on when its object is destroyed, so old handles stop matching.
struct ObjectId {
    uint32_t index = 0;  // 0 is "no object"
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Process-wide table of live object ids (never shrinks, so a handle kept across engines stays safe).
class ObjectRegistry {
public:
    static ObjectId Acquire();
    static void Release(ObjectId id);
    static bool IsAlive(ObjectId id);
};

// Base of game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return m_Id; }
    int GetInstanceID() const { return static_cast<int>(m_Id.index); }
    // True once the object has been destroyed (not merely scheduled by Destroy).
    bool destroyed() const { return m_Destroyed; }

    // Takes effect at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Takes effect at once, running OnDisable and OnDestroy synchronously.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(Object* object);

protected:
    friend class Engine;
    friend class GameObject;
    void MarkReleased();

private:
    ObjectId m_Id;
    bool m_Destroyed = false;
};

// A weak, generation-checked handle: reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_Ptr(object), m_Id(IdOf(object)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return m_Ptr && ObjectRegistry::IsAlive(m_Id) ? m_Ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    static ObjectId IdOf(T* object) {
        if (!object) return {};
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(object)->id();
        } else {
            // Interfaces mixed into components: find the component they belong to.
            auto* base = dynamic_cast<const Object*>(object);
            return base ? base->id() : ObjectId{};
        }
    }

    T* m_Ptr = nullptr;
    ObjectId m_Id;
};

// True when the object exists and has not been destroyed ("a destroyed instance counts as none").
template <class T>
bool IsAlive(const T* object) {
    if (!object) return false;
    if constexpr (std::is_base_of_v<Object, T>)
        return ObjectRegistry::IsAlive(static_cast<const Object*>(object)->id());
    else
        return dynamic_cast<const Object*>(object) != nullptr &&
               ObjectRegistry::IsAlive(dynamic_cast<const Object*>(object)->id());
}

}  // namespace engine
