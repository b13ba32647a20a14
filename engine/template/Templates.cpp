#include "engine/template/Templates.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneSystem.h"
#include "engine/world/Engine.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {
// Content registers its templates once for the process; engines come and go (one per test).
std::map<std::string, Templates::Builder, std::less<>>& Registry() {
    static std::map<std::string, Templates::Builder, std::less<>> registry;
    return registry;
}

void ReportUnknown(std::string_view path) { Log::Error("Templates: no template is registered at '", path, "'"); }

// One instantiation's hold on a staging scene: the build scene while the builder runs; whatever is left
// in it at the end (a builder threw or returned no root) never woke and is dropped.
class StagingScope {
public:
    explicit StagingScope(Engine& engine)
        : m_Engine(engine), m_Scenes(engine.System<SceneSystem>()), m_Scene(m_Scenes.AcquireStagingScene()) {
        m_Engine.PushBuildScene(m_Scene);
    }
    ~StagingScope() {
        EndBuild();
        std::vector<GameObject*> leftovers = m_Scene->GetRootGameObjects();
        for (GameObject* object : leftovers) Object::DestroyImmediate(object);
        m_Scenes.ReleaseStagingScene();
    }
    StagingScope(const StagingScope&) = delete;
    StagingScope& operator=(const StagingScope&) = delete;

    Scene* scene() const { return m_Scene; }
    void EndBuild() {
        if (!m_Building) return;
        m_Engine.PopBuildScene();
        m_Building = false;
    }

private:
    Engine& m_Engine;
    SceneSystem& m_Scenes;
    Scene* m_Scene;
    bool m_Building = true;
};

struct Placement {
    const Vector3* position = nullptr;  // world pose of the root, when given
    const Quaternion* rotation = nullptr;
    Transform* parent = nullptr;
};

GameObject* Build(std::string_view path, const Placement& place) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        ReportUnknown(path);
        return nullptr;
    }
    if (place.parent && !IsAlive(place.parent)) {
        Log::Error("Templates: cannot instantiate '", path, "' under a destroyed parent");
        return nullptr;
    }
    Templates::Builder builder = it->second;  // a copy: the builder may register templates
    Engine& engine = Engine::Current();
    // Taken before staging: inside another template's builder this is that template's staging scene, so
    // the nested tree joins the outer one and wakes with it.
    Scene* destination = place.parent ? place.parent->gameObject()->scene() : engine.creationScene();

    StagingScope staging(engine);
    GameObject* root = builder();
    staging.EndBuild();
    // Moved out one by one below; the scope's own clean-up then finds only what failed.
    const std::vector<GameObject*> built = staging.scene()->GetRootGameObjects();
    if (!root || std::find(built.begin(), built.end(), root) == built.end()) {
        Log::Error("Templates: the builder of '", path, "' returned no root object");
        return nullptr;
    }

    Transform* transform = root->transform();
    if (place.position) {
        // Set as local values before parenting, so that the tree wakes already in place.
        if (place.parent) {
            transform->SetLocalPosition(place.parent->InverseTransformPoint(*place.position));
            transform->SetLocalRotation(Quaternion::Inverse(place.parent->rotation()) * *place.rotation);
        } else {
            transform->SetLocalPosition(*place.position);
            transform->SetLocalRotation(*place.rotation);
        }
    }
    Ref<GameObject> result(root);
    if (place.parent)
        transform->SetParent(place.parent, false);
    else
        engine.MoveRootToScene(root, destination);
    for (GameObject* other : built)
        if (other != root && IsAlive(other)) engine.MoveRootToScene(other, destination);
    return result.get();  // null when the tree destroyed itself while waking
}

GameObject* Build(const TemplateHandle& handle, const Placement& place) {
    if (handle.empty()) {
        Log::Error("Templates: cannot instantiate an empty template handle");
        return nullptr;
    }
    return Build(handle.path(), place);
}
}  // namespace

void Templates::Register(std::string path, Builder builder) {
    if (path.empty() || !builder) {
        Log::Error("Templates: a template needs a path and a builder (path '", path, "')");
        return;
    }
    Registry()[std::move(path)] = std::move(builder);
}

bool Templates::Exists(std::string_view path) { return Registry().find(path) != Registry().end(); }

TemplateHandle Templates::Find(std::string_view path) {
    if (Exists(path)) return TemplateHandle(std::string(path));
    ReportUnknown(path);
    return {};
}

void Templates::ClearRegistry() { Registry().clear(); }

GameObject* Instantiate(const TemplateHandle& handle, Transform* parent) {
    return Build(handle, Placement{nullptr, nullptr, parent});
}

GameObject* Instantiate(const TemplateHandle& handle, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Build(handle, Placement{&position, &rotation, parent});
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
    return Build(path, Placement{nullptr, nullptr, parent});
}

GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return Build(path, Placement{&position, &rotation, parent});
}

namespace detail {
void ReportMissingComponent(GameObject* root, std::string_view path) {
    Log::Error("Templates: the root of '", path, "' has no component of the requested type");
    Object::DestroyImmediate(root);
}
}  // namespace detail

}  // namespace engine
