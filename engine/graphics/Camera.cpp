/*
 * Projects points between world, viewport and screen space, and keeps each engine's list of
 * enabled cameras. A world point goes through the camera's view space to viewport fractions and
 * then to pixels through pixelRect; the way back reverses these steps. View depth travels along in
 * z, so a screen point needs the right z to return to its world position. Cameras join the list on
 * enable and leave it on disable or destruction, and the static lookups go through the current
 * engine's list.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {

// Null while no engine is current; callers then skip the registration or report no camera.
CameraRegistry* Registry() {
    Engine* engine = Engine::TryCurrent();
    return engine ? &engine->System<CameraRegistry>() : nullptr;
}

// Keeps the projection finite for points on the camera's plane.
float SafeDepth(float z) {
    // The sign is kept: a depth of -0.0000002 becomes -0.000001, so the point still counts as
    // behind the camera.
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

}  // namespace

// ------------------------------------------------------------------------------------------- registry

void CameraRegistry::Add(Camera* camera) {
    // A camera already listed keeps its place, which decides which one main() finds first.
    if (std::find(m_Cameras.begin(), m_Cameras.end(), camera) == m_Cameras.end()) m_Cameras.push_back(camera);
}

void CameraRegistry::Remove(Camera* camera) { std::erase(m_Cameras, camera); }

void CameraRegistry::OnComponentDestroyed(Component* component) {
    // The list holds raw pointers, so a destroyed camera left in it would dangle.
    if (auto* camera = dynamic_cast<Camera*>(component)) Remove(camera);
}

// ------------------------------------------------------------------------------------------- camera

Camera* Camera::main() {
    CameraRegistry* registry = Registry();
    if (!registry) return nullptr;
    for (Camera* camera : registry->cameras())
        if (camera->CompareTag("MainCamera") && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

Camera* Camera::current() {
    CameraRegistry* registry = Registry();
    if (!registry) return nullptr;
    // A camera set explicitly wins even while it is disabled; only the fallback demands an enabled
    // one.
    if (Camera* camera = registry->current()) return camera;
    return main();
}

void Camera::SetCurrent(Camera* camera) {
    if (CameraRegistry* registry = Registry()) registry->SetCurrent(camera);
}

std::vector<Camera*> Camera::allCameras() {
    CameraRegistry* registry = Registry();
    std::vector<Camera*> out;
    if (!registry) return out;
    for (Camera* camera : registry->cameras())
        if (camera->isActiveAndEnabled()) out.push_back(camera);
    return out;
}

void Camera::OnEnable() {
    if (CameraRegistry* registry = Registry()) registry->Add(this);
}

void Camera::OnDisable() {
    if (CameraRegistry* registry = Registry()) registry->Remove(this);
}

Rect Camera::pixelRect() const {
    const float w = targetTexture ? static_cast<float>(targetTexture->width()) : static_cast<float>(Screen::width());
    const float h = targetTexture ? static_cast<float>(targetTexture->height()) : static_cast<float>(Screen::height());
    // On an 800 x 600 target, a rect of {0.5, 0, 0.5, 1} gives {400, 0, 400, 600}.
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    // Zero or less means no explicit aspect, so the ratio follows the viewport.
    if (m_Aspect > 0) return m_Aspect;
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ToView(const Vector3& world) const {
    const Transform* t = transform();
    // Undoes the translation first and the rotation second, the reverse order of FromView.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::FromView(const Vector3& view) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 v = ToView(world);
    float halfH = orthographicSize;
    // Half the view's height at the point's depth: with 60 degrees and depth 10 it is about 5.77,
    // so a view y of 5.77 lands on viewport y 1. Behind the camera it turns negative, which
    // mirrors x and y.
    if (!orthographic) halfH = SafeDepth(v.z) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * aspect();
    return {0.5f + 0.5f * v.x / halfW, 0.5f + 0.5f * v.y / halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float z = viewport.z;
    // In perspective, a z of 0 shrinks the view to a point, so every viewport position maps to the
    // camera's own position.
    const float halfH = orthographic ? orthographicSize : z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * aspect();
    return FromView({(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, z});
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Rect r = pixelRect();
    // A viewport without width or height gives 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (screen.x - r.x) / r.width : 0, r.height != 0 ? (screen.y - r.y) / r.height : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    if (orthographic) return Ray(onNear, transform()->forward());
    // Perspective rays fan out from the camera's position, so nearClipPlane must not be 0, or the
    // direction would have no length.
    return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    ++m_RenderCount;
    m_LastRenderFrame = Time::frameCount();
    if (targetTexture) targetTexture->RecordRender();
}

}  // namespace engine
