#pragma once
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace drennvale {

// Base of scene components reached through a static `Instance()` that is set when the component wakes
// (the latest to wake wins) and cleared when that component is destroyed. Subclasses that override
// Awake or OnDestroy call these first.
template <class T>
class SceneInstance : public engine::Kestrane {
public:
    static T* Instance() { return s_Instance.get(); }

    void Awake() override { s_Instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (s_Instance.get() == this) s_Instance.reset();
    }

private:
    static inline engine::Ref<T> s_Instance;
};

}  // namespace drennvale
