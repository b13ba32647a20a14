#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

// A property a shader declares, with the value a material reads until it sets its own.
struct ShaderProperty {
    std::string name;
    Vector4 defaultValue;  // a float property keeps its value in x
};

// A named shader. Headless there is no program behind it: only the name and the declared properties,
// so that materials can answer HasProperty and defaults the way the authored shader would.
// Shaders live for the whole process; Find hands out stable pointers.
class Shader {
public:
    const std::string& name() const { return m_Name; }
    const std::vector<ShaderProperty>& properties() const { return m_Properties; }
    const ShaderProperty* FindProperty(int id) const;

    // nullptr (logged) when no shader of that name is registered.
    static Shader* Find(std::string_view name);
    // Registers (or returns the already registered) shader of that name. The engine's built-in shaders
    // ("Standard", "Unlit/Color", "Unlit/Texture", "Mobile/Diffuse", "Mobile/Particles/Additive",
    // "UI/Default", "Sprites/Default") are always there; content registers its own.
    static Shader* Register(std::string_view name, std::initializer_list<ShaderProperty> properties = {});

    // A shader asset of the project (listed in the resource manifest), registered on first use with a
    // colour and a main texture; an unknown name is logged and gives none.
    static Shader* FindAsset(std::string_view name);
    // A process-wide, stable integer for a property name (cheaper than names on hot paths).
    static int PropertyToID(std::string_view name);
    static const std::string& IDToName(int id);

    Shader(std::string name, std::vector<ShaderProperty> properties);

private:
    std::string m_Name;
    std::vector<ShaderProperty> m_Properties;
    std::vector<int> m_PropertyIds;  // parallel to m_Properties
};

}  // namespace engine
