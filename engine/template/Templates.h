#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/GameObject.h"

namespace engine {

// Names a registered template; what components hold where they keep "a template object". Made by
// Templates::Find, which checks the path; a default handle is empty.
class TemplateHandle {
public:
    TemplateHandle() = default;
    const std::string& path() const { return m_Path; }
    bool empty() const { return m_Path.empty(); }
    explicit operator bool() const { return !m_Path.empty(); }
    friend bool operator==(const TemplateHandle&, const TemplateHandle&) = default;

private:
    friend class Templates;
    explicit TemplateHandle(std::string path) : m_Path(std::move(path)) {}
    std::string m_Path;
};

// The engine's prefabs: builder functions registered once per process by resource path
// ("Canvas_Blocker", "Bullets/Rocket"). A builder creates a tree with GameObject::Create and returns its
// root; it runs in a staging scene that is never activated, so nothing in it wakes while it is built.
class Templates {
public:
    using Builder = std::function<GameObject*()>;

    // Registering a path again replaces its builder.
    static void Register(std::string path, Builder builder);
    static bool Exists(std::string_view path);
    // An empty handle, and an error logged, when nothing is registered at `path`.
    static TemplateHandle Find(std::string_view path);
    static void ClearRegistry();
};

// Builds the template and places its root under `parent` (keeping the template's local pose) or, without
// one, in the scene being built, else the active scene; then wakes the new tree if it is active there.
// Objects a builder creates besides its root (or templates it instantiates without a parent) are placed
// beside the root. Returns null, with an error logged, for an empty handle or unknown path.
GameObject* Instantiate(const TemplateHandle& handle, Transform* parent = nullptr);
// As above with the root's world position and rotation.
GameObject* Instantiate(const TemplateHandle& handle, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

namespace detail {
// Logs that the root lacks the asked component and destroys the orphaned tree.
void ReportMissingComponent(GameObject* root, std::string_view path);
template <class T>
T* RootComponent(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    if (T* component = root->GetComponent<T>()) return component;
    ReportMissingComponent(root, path);
    return nullptr;
}
}  // namespace detail

// The root's component T; null (an error logged, the new tree destroyed) when the root has none.
template <class T>
T* Instantiate(const TemplateHandle& handle, Transform* parent = nullptr) {
    return detail::RootComponent<T>(Instantiate(handle, parent), handle.path());
}
template <class T>
T* Instantiate(const TemplateHandle& handle, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    return detail::RootComponent<T>(Instantiate(handle, position, rotation, parent), handle.path());
}
template <class T>
T* Instantiate(std::string_view path, Transform* parent = nullptr) {
    return detail::RootComponent<T>(Instantiate(path, parent), path);
}

}  // namespace engine
