/*
 * Keeps two process-wide tables: shaders by name, and property names with their integer ids. Both
 * are built on first use, the shader table together with its built-in entries. Each shader turns
 * its property names into ids when constructed, so materials and shaders can match properties by
 * number. Find only looks a name up, Register adds it when absent, and FindAsset registers it if
 * the resource manifest lists it.
 */
#include "engine/graphics/Shader.h"

#include <deque>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

struct ShaderRegistry {
    std::deque<std::unique_ptr<Shader>> shaders;
    std::map<std::string, Shader*, std::less<>> byName;
};

struct PropertyNames {
    std::map<std::string, int, std::less<>> ids;
    // A deque keeps references to its elements valid while it grows at the end, which IDToName
    // relies on as it returns one.
    std::deque<std::string> names;  // index = id
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

// Callers must make sure the name is new: emplace keeps an existing entry, so a second shader of
// that name could not be found.
Shader* Add(ShaderRegistry& registry, std::string_view name, std::vector<ShaderProperty> properties) {
    auto shader = std::make_unique<Shader>(std::string(name), std::move(properties));
    Shader* raw = shader.get();
    registry.shaders.push_back(std::move(shader));
    registry.byName.emplace(std::string(name), raw);
    return raw;
}

ShaderRegistry& Registry() {
    static ShaderRegistry registry = [] {
        // Filled through Add on a local table because Register would call Registry() again during
        // its own initialisation. The raw pointers survive the return, as the shaders themselves
        // live on the heap.
        ShaderRegistry r;
        const Vector4 white{1, 1, 1, 1};
        const Vector4 grey{0.5f, 0.5f, 0.5f, 0.5f};
        Add(r, "Standard", {{"_Color", white}, {"_MainTex", {}}, {"_Glossiness", {0.5f, 0}}, {"_Metallic", {}}});
        Add(r, "Unlit/Color", {{"_Color", white}});
        Add(r, "Unlit/Texture", {{"_MainTex", {}}});
        Add(r, "Mobile/Diffuse", {{"_MainTex", {}}});
        Add(r, "Mobile/Particles/Additive", {{"_MainTex", {}}, {"_TintColor", grey}});
        Add(r, "UI/Default", {{"_Color", white}, {"_MainTex", {}}});
        Add(r, "Sprites/Default", {{"_Color", white}, {"_MainTex", {}}});
        return r;
    }();
    return registry;
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties)
    : m_Name(std::move(name)), m_Properties(std::move(properties)) {
    // Index i here belongs to m_Properties[i]; FindProperty depends on the two lists staying
    // parallel.
    for (const auto& p : m_Properties) m_PropertyIds.push_back(PropertyToID(p.name));
}

const ShaderProperty* Shader::FindProperty(int id) const {
    for (size_t i = 0; i < m_PropertyIds.size(); ++i)
        if (m_PropertyIds[i] == id) return &m_Properties[i];
    return nullptr;
}

Shader* Shader::FindAsset(std::string_view name) {
    // If the name is already registered, Register returns that shader and ignores this property
    // list.
    if (Resources::HasShader(name)) return Register(name, {{"_Color", {1, 1, 1, 1}}, {"_MainTex", {0, 0, 0, 0}}});
    Log::Error("Unknown shader \"", name, "\"");
    return nullptr;
}

Shader* Shader::Find(std::string_view name) {
    auto& registry = Registry();
    if (auto it = registry.byName.find(name); it != registry.byName.end()) return it->second;
    Log::Error("Shader \"", name, "\" not found");
    return nullptr;
}

Shader* Shader::Register(std::string_view name, std::initializer_list<ShaderProperty> properties) {
    auto& registry = Registry();
    if (auto it = registry.byName.find(name); it != registry.byName.end()) return it->second;
    return Add(registry, name, std::vector<ShaderProperty>(properties));
}

int Shader::PropertyToID(std::string_view name) {
    auto& names = Names();
    if (auto it = names.ids.find(name); it != names.ids.end()) return it->second;
    // The next id is the current count, so the first name gets 0 and the second 1, matching their
    // index in `names`.
    const int id = static_cast<int>(names.names.size());
    names.names.emplace_back(name);
    names.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::IDToName(int id) {
    static const std::string none;
    auto& names = Names();
    // An unknown id gives a static empty string, so the returned reference stays valid.
    return id >= 0 && id < static_cast<int>(names.names.size()) ? names.names[static_cast<size_t>(id)] : none;
}

}  // namespace engine
