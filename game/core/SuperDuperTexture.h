#pragma once
#include <memory>

#include "engine/graphics/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/world/Component.h"

namespace engine {
class GameObject;
class RawImage;
}  // namespace engine

namespace drennvale {

// Shows a camera's view inside the interface: renders it into a texture as large as `rawImg` appears.
class SuperDuperTexture : public engine::Kestrane {
public:
    engine::Ref<engine::RawImage> rawImg;
    engine::Ref<engine::GameObject> cameraContainer;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    const std::shared_ptr<engine::RenderTexture>& texture() const { return m_Texture; }

private:
    engine::Routine Setup();

    std::shared_ptr<engine::RenderTexture> m_Texture;
};

}  // namespace drennvale
