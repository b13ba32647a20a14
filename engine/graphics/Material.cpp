/*
 * Stores a material's own property values in short lists keyed by property id and searched
 * linearly. A read takes the material's value first, then the shader's default, then zero with a
 * warning. Writes change only the material, never the shader. Textures with their offset and scale
 * live in separate slots, which setters create on demand and getters merely look up.
 */
#include "engine/graphics/Material.h"

#include "engine/core/Log.h"

namespace engine {

Material::Material(Shader* shader, std::string name) : m_Name(std::move(name)), m_Shader(shader) {}

const Material::Value* Material::FindValue(int id) const {
    for (const auto& v : m_Values)
        if (v.id == id) return &v;
    return nullptr;
}

bool Material::HasProperty(int id) const {
    if (FindValue(id)) return true;
    // A slot counts even when it holds no texture, for instance after only an offset was set.
    for (const auto& t : m_Textures)
        if (t.id == id) return true;
    return m_Shader && m_Shader->FindProperty(id);
}

Vector4 Material::Read(int id) const {
    if (const Value* v = FindValue(id)) return v->value;
    if (m_Shader)
        if (const ShaderProperty* p = m_Shader->FindProperty(id)) return p->defaultValue;
    Log::Warning("Material \"", m_Name, "\" has no property \"", Shader::IDToName(id), "\"");
    return {};
}

// Replaces in place, so each id has at most one entry and FindValue's first match is the only one.
void Material::Write(int id, const Vector4& value) {
    for (auto& v : m_Values)
        if (v.id == id) {
            v.value = value;
            return;
        }
    m_Values.push_back({id, value});
}

// Overwrites all four components: after SetFloat with 0.5, GetColor on the same id gives (0.5, 0,
// 0, 0).
void Material::SetFloat(int id, float value) { Write(id, {value, 0, 0, 0}); }
float Material::GetFloat(int id) const { return Read(id).x; }
void Material::SetColor(int id, const Color& c) { Write(id, {c.r, c.g, c.b, c.a}); }
Color Material::GetColor(int id) const {
    const Vector4 v = Read(id);
    return {v.x, v.y, v.z, v.w};
}
void Material::SetVector(int id, const Vector4& value) { Write(id, value); }
Vector4 Material::GetVector(int id) const { return Read(id); }

// The reference lasts only until another slot is added, since the vector may then move its
// elements.
Material::TextureSlot& Material::Slot(std::string_view name) {
    const int id = Shader::PropertyToID(name);
    for (auto& t : m_Textures)
        if (t.id == id) return t;
    m_Textures.push_back({id, nullptr});
    return m_Textures.back();
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const {
    const int id = Shader::PropertyToID(name);
    for (const auto& t : m_Textures)
        if (t.id == id) return &t;
    return nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    Slot(name).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view name, const Vector2& offset) { Slot(name).offset = offset; }
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    return slot ? slot->offset : Vector2{0, 0};
}
void Material::SetTextureScale(std::string_view name, const Vector2& scale) { Slot(name).scale = scale; }
Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = FindSlot(name);
    // The fallback equals the defaults of a new slot, so creating one does not change what the
    // getters report.
    return slot ? slot->scale : Vector2{1, 1};
}

}  // namespace engine
