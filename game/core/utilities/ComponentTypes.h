#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/world/EngineFind.h"

namespace engine {
class Component;
}

namespace drennvale {

// The game's component types by name, for settings that name a type as text (the types whose objects a
// restart removes). A type is found by its class name ("MyProfile") or its namespaced name
// ("drennvale::MyProfile").
class ComponentTypes {
public:
    template <class T>
    static void Register() {
        auto find = []() -> engine::Component* {
            engine::Engine* current = engine::Engine::TryCurrent();
            return current ? current->FindObjectOfType<T>() : nullptr;
        };
        Table()[engine::ClassNameOf(typeid(T))] = find;
        Table()[engine::DemangledName(typeid(T))] = find;
    }

    static bool Known(std::string_view name) { return Table().count(std::string(name)) > 0; }
    // The first active component of the named type in the loaded scenes; null for an unknown name or
    // when there is none.
    static engine::Component* FindFirst(std::string_view name) {
        auto it = Table().find(std::string(name));
        return it == Table().end() ? nullptr : it->second();
    }

private:
    using Finder = std::function<engine::Component*()>;
    static std::map<std::string, Finder>& Table() {
        static std::map<std::string, Finder> table;
        return table;
    }
};

}  // namespace drennvale
