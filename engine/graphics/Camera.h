#pragma once
#include <memory>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"
#include "engine/world/EngineSystem.h"

namespace engine {

// A view into the world. Headless it draws nothing, but it projects exactly (screen points of world
// positions drive the interface markers) and counts its renders.
//
// Screen points are in pixels from the bottom-left corner of the camera's target (its render texture,
// else the screen), z = the distance along the camera's forward axis. Perspective `fieldOfView` is
// vertical, in degrees. The camera's scale is ignored, as the usual engine does for views.
class Camera : public Behaviour {
public:
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height, in world units
    float depth = 0;
    int cullingMask = -1;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0};
    // The viewport as fractions of the target.
    Rect rect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    // The first camera tagged "MainCamera" that is enabled and active, in the order they were enabled.
    static Camera* main();
    // The camera rendering now: the one set with SetCurrent while it lives, else main().
    static Camera* current();
    static void SetCurrent(Camera* camera);
    // Enabled and active cameras, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;
    int pixelHeight() const;
    Rect pixelRect() const;
    // Width over height of the viewport, unless set explicitly.
    float aspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect = 0; }

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Renders one picture now (into targetTexture when set), also while disabled, as a manual render does.
    void Render();
    int renderCount() const { return m_RenderCount; }
    int lastRenderFrame() const { return m_LastRenderFrame; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The point in the camera's view space (x right, y up, z forward) and back.
    Vector3 ToView(const Vector3& world) const;
    Vector3 FromView(const Vector3& view) const;

    float m_Aspect = 0;
    int m_RenderCount = 0;
    int m_LastRenderFrame = -1;
};

// The engine's list of live cameras (per engine).
class CameraRegistry : public EngineSystem {
public:
    SystemOrder order() const override { return SystemOrder::Cameras; }
    void Add(Camera* camera);
    void Remove(Camera* camera);
    const std::vector<Camera*>& cameras() const { return m_Cameras; }
    Camera* current() const { return m_Current.get(); }
    void SetCurrent(Camera* camera) { m_Current = camera; }
    void OnComponentDestroyed(Component* component) override;

private:
    std::vector<Camera*> m_Cameras;
    Ref<Camera> m_Current;
};

}  // namespace engine
