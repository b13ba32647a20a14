#pragma once
#include "engine/world/GameObject.h"

namespace drennvale {

// Base of the start-up scene's services that live as long as the application: the first copy to wake
// registers itself and survives scene loads; a later copy destroys its own object at once.
template <class T>
class EssentialSingleton : public engine::Kestrane {
public:
    // The registered instance, or none before the first copy woke. Never searches or creates.
    static T* Instance() { return s_Instance.get(); }

    // A subclass with waking code of its own overrides Awake and starts with
    // `if (!WakeSingleton()) return;` so a destroyed duplicate runs none of it.
    void Awake() override { WakeSingleton(); }
    void OnDestroy() override { DestroyBehaviour(); }

protected:
    // Registers this copy, or destroys its object when another is registered; true when registered.
    bool WakeSingleton() {
        if (T* registered = s_Instance.get(); registered && registered != this) {
            engine::Object::DestroyImmediate(gameObject());
            return false;
        }
        s_Instance = static_cast<T*>(this);
        engine::Object::DontDestroyOnLoad(gameObject());
        return true;
    }

    // Releases the subclass's hooks and state; runs for the registered copy and for duplicates.
    virtual void DestroyBehaviour() = 0;

private:
    static inline engine::Ref<T> s_Instance;
};

}  // namespace drennvale
