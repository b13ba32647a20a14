/*
 * Ties the camera container's active state to this component's and, at the end of the first frame,
 * joins camera and image through a render texture. Setup names the texture before handing it over,
 * because the image receives it by name while the camera holds it directly.
 */
#include "game/core/SuperDuperTexture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"

namespace drennvale {

void SuperDuperTexture::OnEnable() {
    if (cameraContainer) cameraContainer->SetActive(true);
}

void SuperDuperTexture::OnDisable() {
    if (cameraContainer) cameraContainer->SetActive(false);
}

void SuperDuperTexture::Start() { StartRoutine(Setup()); }

engine::Routine SuperDuperTexture::Setup() {
    // The image's size on screen is only settled once the first frame has laid the interface out.
    co_await engine::EndOfFrame();
    engine::RawImage* image = rawImg.get();
    // The search includes inactive children, so a camera that is switched off is still found.
    engine::Camera* camera = cameraContainer ? cameraContainer->GetComponentInChildren<engine::Camera>(true) : nullptr;
    if (!image || !camera) {
        engine::Log::Error("SuperDuperTexture: '", name(), "' needs an image and a camera under its container");
        co_return;
    }
    const engine::RectTransform* rect = image->rectTransform();
    const engine::Vector3 scale = image->transform()->lossyScale();
    const engine::Rect area = rect ? rect->rect() : engine::Rect{};
    // Scale turns the rect's local size into its displayed size: a width of 200 at scale 1.5 gives
    // 300 pixels.
    const int width = static_cast<int>(std::lround(area.width * scale.x));
    const int height = static_cast<int>(std::lround(area.height * scale.y));
    m_Texture = engine::RenderTexture::Make(width, height, 24);
    m_Texture->SetName(name() + " view");
    camera->targetTexture = m_Texture;
    image->SetTexture(m_Texture->name());
}

}  // namespace drennvale
