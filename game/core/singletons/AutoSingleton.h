#pragma once
#include <string_view>
#include <type_traits>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/template/Templates.h"
#include "engine/world/Engine.h"
#include "engine/world/EngineFind.h"
#include "engine/world/GameObject.h"

namespace drennvale {

// Options a subclass may declare as public static constants; a missing one reads as empty or false and a
// mistyped one does not compile:
//   static constexpr std::string_view pathToResources = "_AssetManager";
//   static constexpr bool dontDestroy = true;
//   static constexpr bool hideAndDontSave = true;
template <class T>
constexpr std::string_view PathToResourcesOf() {
    if constexpr (requires { T::pathToResources; }) {
        static_assert(std::is_convertible_v<decltype(T::pathToResources), std::string_view> &&
                          !std::is_same_v<std::remove_cvref_t<decltype(T::pathToResources)>, bool>,
                      "pathToResources must be a string");
        return T::pathToResources;
    } else {
        return {};
    }
}

template <class T>
constexpr bool DontDestroyOf() {
    if constexpr (requires { T::dontDestroy; }) {
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(T::dontDestroy)>, bool>,
                      "dontDestroy must be a bool");
        return T::dontDestroy;
    } else {
        return false;
    }
}

template <class T>
constexpr bool HideAndDontSaveOf() {
    if constexpr (requires { T::hideAndDontSave; }) {
        static_assert(std::is_same_v<std::remove_cvref_t<decltype(T::hideAndDontSave)>, bool>,
                      "hideAndDontSave must be a bool");
        return T::hideAndDontSave;
    } else {
        return false;
    }
}

// Base of services reached through `Instance()` from anywhere: found in the loaded scenes, or created from
// the template at `pathToResources` (or as a new object named after the class), the first time asked for.
template <class T>
class AutoSingleton : public engine::Kestrane {
public:
    static T* Instance() {
        if (T* cached = s_Instance.get()) return cached;
        T* instance = engine::Engine::Current().FindObjectOfType<T>();
        if (!instance) instance = Create();
        s_Instance = instance;
        if constexpr (DontDestroyOf<T>())
            if (engine::Application::isPlaying()) engine::Object::DontDestroyOnLoad(instance->gameObject());
        if constexpr (HideAndDontSaveOf<T>()) instance->gameObject()->SetHideFlags(engine::HideFlags::HideAndDontSave);
        return instance;
    }

    // The cached instance without finding or creating one.
    static T* CachedInstance() { return s_Instance.get(); }

private:
    static T* Create() {
        constexpr std::string_view path = PathToResourcesOf<T>();
        if constexpr (!path.empty()) {
            if (engine::GameObject* root = engine::Instantiate(path))
                if (T* component = root->GetComponent<T>()) return component;
            engine::Log::Error(engine::ShortTypeName<T>(), ": template '", path, "' is missing or has no ",
                               engine::ShortTypeName<T>(), "; creating an empty one");
        }
        return engine::GameObject::Create(engine::ShortTypeName<T>())->template AddComponent<T>();
    }

    static inline engine::Ref<T> s_Instance;
};

}  // namespace drennvale
