#pragma once
#include <memory>
#include <string>

namespace engine {

// A texture as the render state sees it: a name and a size, no pixels.
class Texture {
public:
    Texture() = default;
    Texture(std::string name, int width, int height) : m_Name(std::move(name)), m_Width(width), m_Height(height) {}
    virtual ~Texture() = default;

    const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int width() const { return m_Width; }
    int height() const { return m_Height; }

protected:
    std::string m_Name;
    int m_Width = 0;
    int m_Height = 0;
};

// A texture a camera renders into. Create/Release and the renders it received are counted so that
// tests can see "rendered once into a texture".
class RenderTexture : public Texture {
public:
    // A size below 1 is raised to 1 (logged), as no texture can be empty.
    RenderTexture(int width, int height, int depth = 24);
    static std::shared_ptr<RenderTexture> Make(int width, int height, int depth = 24) {
        return std::make_shared<RenderTexture>(width, height, depth);
    }

    int depth() const { return m_Depth; }
    // Resizing a created texture releases it first, as the GPU one would be remade.
    void SetSize(int width, int height);

    bool Create();
    void Release();
    bool IsCreated() const { return m_Created; }
    int createCount() const { return m_CreateCount; }
    int releaseCount() const { return m_ReleaseCount; }

    // Called by Camera::Render; creates the texture on first use like the real thing.
    void RecordRender();
    int renderCount() const { return m_RenderCount; }

private:
    int m_Depth = 24;
    bool m_Created = false;
    int m_CreateCount = 0;
    int m_ReleaseCount = 0;
    int m_RenderCount = 0;
};

}  // namespace engine
