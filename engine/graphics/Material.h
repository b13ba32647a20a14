#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

// A shader plus property values. Shared between renderers through shared_ptr; a renderer's
// `material()` makes its own copy the first time (see Renderer). Colours and vectors share one slot
// per property, as they do on the GPU.
class Material {
public:
    explicit Material(Shader* shader = nullptr, std::string name = "New Material");
    // A copy of another material (name, shader, every property value).
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Make(Shader* shader = nullptr, std::string name = "New Material") {
        return std::make_shared<Material>(shader, std::move(name));
    }
    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Shader* shader() const { return m_Shader; }
    void SetShader(Shader* shader) { m_Shader = shader; }
    // -1 until set: the shader's own queue.
    int renderQueue() const { return m_RenderQueue; }
    void SetRenderQueue(int queue) { m_RenderQueue = queue; }

    // True when the shader declares the property or the material has a value for it.
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    bool HasProperty(int id) const;

    // Reading a property that neither the material nor its shader has gives 0 and a warning.
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetVector(std::string_view name, const Vector4& value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, const Vector4& value);
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Vector4 GetVector(int id) const;

    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

private:
    struct Value {
        int id;
        Vector4 value;
    };
    struct TextureSlot {
        int id;
        std::shared_ptr<Texture> texture;
        Vector2 offset{0, 0};
        Vector2 scale{1, 1};
    };

    const Value* FindValue(int id) const;
    Vector4 Read(int id) const;
    void Write(int id, const Vector4& value);
    TextureSlot& Slot(std::string_view name);
    const TextureSlot* FindSlot(std::string_view name) const;

    std::string m_Name;
    Shader* m_Shader = nullptr;
    int m_RenderQueue = -1;
    std::vector<Value> m_Values;
    std::vector<TextureSlot> m_Textures;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
