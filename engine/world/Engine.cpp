/*
 * Runs the frame loop and manages the life of objects, components, scenes and systems. Enabling a
 * component files it in the hook lists and the start queue, which RunList and RunStarts consume
 * when Step reaches those phases. Destroying runs the callbacks and unlinks at once, but the
 * memory waits in m_Graveyard until the next Step begins, so loops holding raw pointers can still
 * test destroyed(). Callbacks may create, disable or destroy things at almost any point, which is
 * why the walks use snapshots, nulled slots and pending lists. An Engine must exist before
 * Current() is called.
 */
#include "engine/world/Engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {
Engine* g_Current = nullptr;
// These numbers index m_Lists, Component::m_Slot and kListHook alike, so the three must keep the
// same order.
constexpr int kUpdate = 0, kFixed = 1, kLate = 2;
constexpr uint32_t kListHook[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};

}  // namespace

Engine::Engine() {
    if (g_Current) throw std::logic_error("Engine: another engine is still current");
    g_Current = this;
    m_Persistent = CreateScene("DontDestroyOnLoad", -1);
    m_Persistent->m_Persistent = true;
    // CreateScene listed the persistent scene like any other; clearing the list keeps it out of
    // scenes() and out of reach of UnloadScene, while m_SceneStore still owns it.
    m_SceneList.clear();
    m_Persistent->m_Activated = true;
    Scene* first = CreateScene("Untitled", -1);
    first->m_Activated = true;
    m_ActiveScene = first;
    m_PauseListener = Application::AddPauseListener([this](bool paused) {
        ForEachKestrane([paused](Kestrane* k) {
            k->OnApplicationFocus(!paused);
            k->OnApplicationPause(paused);
        });
        if (paused) PlayerPrefs::SaveIfRequested();  // a safe point: the frame loop stands still
    });
}

void Engine::ForEachKestrane(const std::function<void(Kestrane*)>& visit) {
    // A snapshot by handle: callbacks may create or destroy objects.
    std::vector<Ref<Kestrane>> all;
    for (GameObject* go : m_Objects)
        if (go->activeInHierarchy())
            for (Component* c : go->m_Components)
                if (auto* k = dynamic_cast<Kestrane*>(c); k && k->enabled()) all.emplace_back(k);
    // The filter is applied when the snapshot is taken: a component disabled by an earlier visit
    // is still visited, a destroyed one is not.
    for (auto& k : all)
        if (Kestrane* alive = k.get()) visit(alive);
}

void Engine::DispatchApplicationQuit() {
    ForEachKestrane([](Kestrane* k) { k->OnApplicationQuit(); });
    PlayerPrefs::SaveIfRequested();
}

Engine::~Engine() {
    Application::RemovePauseListener(m_PauseListener);
    m_ShuttingDown = true;
    // Teardown callbacks may create objects of their own: tear down until nothing is left, a few passes at
    // most; whatever is still being created after that is released without further callbacks.
    for (int pass = 0; pass < 8 && !m_Objects.empty(); ++pass) {
        std::vector<Ref<GameObject>> roots;
        // Only roots are gathered, because DestroyObjectNow takes the whole tree below each one.
        for (GameObject* go : m_Objects)
            if (!go->m_Transform->m_Parent) roots.emplace_back(go);
        for (auto& root : roots)
            if (GameObject* go = root.get()) DestroyObjectNow(go);
    }
    for (GameObject* go : m_Objects) {
        for (Component* c : go->m_Components) {
            c->MarkReleased();
            m_Graveyard.push_back(c);
        }
        go->m_Components.clear();
        GameObject::StructureChanged();
        go->MarkReleased();
        m_Graveyard.push_back(go);
    }
    m_Objects.clear();
    // Systems still pending are merged first, so that they too are destroyed in reverse order, the
    // highest order going first.
    MergeSystems();
    for (auto it = m_Systems.rbegin(); it != m_Systems.rend(); ++it) it->system.reset();
    m_Systems.clear();
    // Released objects are freed after the systems, whose destructors may still hold pointers to
    // them; g_Current is cleared last so that destructors can still reach the engine.
    FreeGraveyard();
    g_Current = nullptr;
}

Engine& Engine::Current() {
    if (!g_Current) throw std::logic_error("Engine: no engine has been created");
    return *g_Current;
}

Engine* Engine::TryCurrent() { return g_Current; }

bool Engine::RunsBefore(const Component* a, const Component* b) {
    return a->m_ExecutionOrder != b->m_ExecutionOrder ? a->m_ExecutionOrder < b->m_ExecutionOrder
                                                      : a->m_Sequence < b->m_Sequence;
}

bool Engine::quitRequested() const { return m_QuitRequested || Application::quitRequested(); }

void Engine::AddSystem(const void* key, std::unique_ptr<EngineSystem> system) {
    // Inside a frame the phase loops are walking m_Systems: a new system joins them at the next frame.
    m_PendingSystems.push_back(SystemEntry{key, std::move(system)});
    if (!m_InStep) MergeSystems();
}

void Engine::MergeSystems() {
    for (auto& entry : m_PendingSystems) {
        const SystemOrder order = entry.system->order();
        // Inserts before the first system of a higher order, so systems of equal order keep the
        // order in which they were added.
        auto it = std::find_if(m_Systems.begin(), m_Systems.end(),
                               [&](const SystemEntry& e) { return e.system->order() > order; });
        m_Systems.insert(it, std::move(entry));
    }
    m_PendingSystems.clear();
}

// ---------------------------------------------------------------------------------------------- scenes

Scene* Engine::CreateScene(std::string name, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->m_Name = std::move(name);
    scene->m_BuildIndex = buildIndex;
    scene->m_Handle = m_NextSceneHandle++;
    Scene* raw = scene.get();
    m_SceneStore.push_back(std::move(scene));
    m_SceneList.push_back(raw);
    return raw;
}

void Engine::ActivateScene(Scene* scene) {
    if (!scene || scene->m_Activated) return;
    scene->m_Activated = true;
    // A snapshot: a root that destroys itself or moves to another scene while waking must not make the
    // next root be skipped.
    std::vector<Ref<GameObject>> roots(scene->m_Roots.begin(), scene->m_Roots.end());
    for (auto& root : roots)
        if (GameObject* go = root.get()) go->RefreshActive();
}

void Engine::UnloadScene(Scene* scene) {
    if (!scene || scene->m_Persistent) return;
    auto it = std::find(m_SceneList.begin(), m_SceneList.end(), scene);
    if (it == m_SceneList.end()) return;
    while (!scene->m_Roots.empty()) DestroyObjectNow(scene->m_Roots.back());
    // Looked up again instead of reusing `it`: the destroy callbacks above may have created
    // scenes, and a push to the list can invalidate iterators.
    m_SceneList.erase(std::find(m_SceneList.begin(), m_SceneList.end(), scene));
    scene->m_Activated = false;
    // The oldest loaded scene takes over. With none left the active scene is null, and
    // creationScene makes a new one on demand.
    if (m_ActiveScene == scene) m_ActiveScene = m_SceneList.empty() ? nullptr : m_SceneList.front();
}

void Engine::SetActiveScene(Scene* scene) {
    // Null, persistent, staging and already unloaded scenes are silently ignored; the last two are
    // not in m_SceneList.
    if (scene && !scene->m_Persistent && std::find(m_SceneList.begin(), m_SceneList.end(), scene) != m_SceneList.end())
        m_ActiveScene = scene;
}

Scene* Engine::creationScene() const {
    // The innermost scene being built wins over the active one, so nested builds each fill their
    // own scene.
    if (!m_BuildScenes.empty()) return m_BuildScenes.back();
    if (m_ActiveScene) return m_ActiveScene;
    // Every scene was unloaded and none loaded yet: objects still need a home.
    auto* self = const_cast<Engine*>(this);
    Scene* scene = self->CreateScene("Untitled", -1);
    scene->m_Activated = true;
    self->m_ActiveScene = scene;
    return scene;
}

Scene* Engine::CreateStagingScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->m_Name = std::move(name);
    scene->m_Handle = m_NextSceneHandle++;
    // Left out of m_SceneList, so ForEachRoot does not visit it and UnloadScene and SetActiveScene
    // ignore it.
    scene->m_Staging = true;
    Scene* raw = scene.get();
    m_SceneStore.push_back(std::move(scene));
    return raw;
}

void Engine::MoveRootToScene(GameObject* root, Scene* scene) {
    // Only roots move on their own; a child belongs to the scene of its root, so a call with a
    // child does nothing.
    if (!root || root->destroyed() || root->m_Dying || !scene || root->m_Transform->m_Parent) return;
    if (root->m_Scene == scene) return;
    if (root->m_Scene) {
        auto& roots = root->m_Scene->m_Roots;
        roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    }
    // The whole tree changes scene and the root joins the new list before RefreshActive, which
    // then works from the new scene.
    root->SetSceneRecursive(scene);
    scene->m_Roots.push_back(root);
    root->RefreshActive();
}

// Walks the live lists, so `visit` must not add, remove or move roots or scenes.
void Engine::ForEachRoot(const std::function<void(GameObject*)>& visit) const {
    for (Scene* scene : m_SceneList)
        for (auto* root : scene->m_Roots) visit(root);
    for (auto* root : m_Persistent->m_Roots) visit(root);
}

void Engine::KeepAcrossLoads(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go || go->m_Dying) return;
    // Scenes hold whole trees, so keeping any object or component keeps everything under its
    // topmost ancestor.
    MoveRootToScene(go->transform()->root()->gameObject(), m_Persistent);
}

// ------------------------------------------------------------------------------------------ components

void Engine::Register(GameObject* object) {
    // Remembering the position lets DestroySubtree remove the object without searching the list.
    object->m_EngineIndex = m_Objects.size();
    m_Objects.push_back(object);
}

void Engine::OnComponentEnabled(Component* c) {
    c->m_EnabledNotified = true;
    for (int l = 0; l < 3; ++l)
        if (c->m_Hooks & kListHook[l]) ListAdd(l, c);
    // Every component is queued, even one without a Start hook, because RunList skips those whose
    // m_Started is unset. The two flags keep it from being queued twice or started again after a
    // later enable.
    if (!c->m_Started && !c->m_PendingStart) {
        c->m_PendingStart = true;
        c->m_StartFrame = m_Time.frameCount;
        m_StartQueue.push_back(c);
    }
}

// The start queue is left alone: RunStarts drops the entry if the component is still disabled by
// then, and enabling it again before that keeps its place.
void Engine::OnComponentDisabled(Component* c) {
    c->m_EnabledNotified = false;
    for (int l = 0; l < 3; ++l)
        if (c->m_Hooks & kListHook[l]) ListRemove(l, c);
}

void Engine::NotifyDeactivated(Component* c) {
    ForAllSystems([c](EngineSystem& s) { s.OnComponentDeactivated(c); });
}

void Engine::ListAdd(int list, Component* c) {
    // A slot of -1 means not listed, -2 waiting in `pending`, and 0 or more the index in `items`.
    // Anything but -1 is already listed.
    if (c->m_Slot[list] != -1) return;
    c->m_Slot[list] = -2;
    m_Lists[list].pending.push_back(c);
}

void Engine::ListRemove(int list, Component* c) {
    HookList& hl = m_Lists[list];
    int32_t slot = c->m_Slot[list];
    if (slot >= 0) {
        // The slot is nulled rather than erased because RunList may be walking `items` by index,
        // and the other components' slots must stay correct. The gap is closed by the next
        // ListFlush.
        hl.items[static_cast<size_t>(slot)] = nullptr;
        hl.dirty = true;
    } else if (slot == -2) {
        hl.pending.erase(std::find(hl.pending.begin(), hl.pending.end(), c));
    }
    c->m_Slot[list] = -1;
}

void Engine::ListFlush(int list) {
    HookList& hl = m_Lists[list];
    if (!hl.dirty && hl.pending.empty()) return;
    // Gaps go before the sort, whose comparison dereferences each entry. Removal keeps the order,
    // so a sort is needed only when components were added.
    if (hl.dirty) hl.items.erase(std::remove(hl.items.begin(), hl.items.end(), nullptr), hl.items.end());
    if (!hl.pending.empty()) {
        hl.items.insert(hl.items.end(), hl.pending.begin(), hl.pending.end());
        hl.pending.clear();
        std::sort(hl.items.begin(), hl.items.end(),
                  [](const Component* a, const Component* b) { return RunsBefore(a, b); });
    }
    // Positions have shifted, so every slot is rewritten. With A, a gap and C in the list and B
    // pending, the result may be A, B, C with slots 0, 1 and 2.
    for (size_t i = 0; i < hl.items.size(); ++i) hl.items[i]->m_Slot[list] = static_cast<int32_t>(i);
    hl.dirty = false;
}

void Engine::ScheduleDestroy(Object* object, float delay) {
    if (delay > 0.0f) {
        // The packed id, index in the high half and generation in the low half, tells later
        // whether the pointer may still be used. Index 5 with generation 2 becomes
        // 0x0000000500000002. No flag is set here, so an immediate destroy can still come first.
        m_DelayedDestroys.push_back(
            {object, (uint64_t(object->id().index) << 32) | object->id().generation, double(m_Time.time) + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->m_DestroyScheduled) return;
        go->m_DestroyScheduled = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->m_DestroyScheduled) return;
        c->m_DestroyScheduled = true;
    }
    m_DestroyQueue.emplace_back(object);
}

void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // Teardown reads the object's m_Transform for its parent and children, so a transform goes
        // only together with its object.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform of '", c->name(), "' is not allowed; destroy its object");
            return;
        }
        DestroyComponentNow(c);
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroyed()) return;
    c->m_DestroyScheduled = true;
    if (c->m_EnabledNotified) {
        // Clears m_EnabledNotified before the callback, so a destroy issued from within OnDisable
        // does not call OnDisable a second time.
        OnComponentDisabled(c);
        c->OnDisable();
    }
    // OnDisable may itself have destroyed this component, in which case the nested call has
    // already released it.
    if (c->destroyed()) return;
    if (c->m_Awoken) c->OnDestroy();
    ForAllSystems([c](EngineSystem& s) { s.OnComponentDestroyed(c); });
    if (c->m_PendingStart)
        m_StartQueue.erase(std::remove(m_StartQueue.begin(), m_StartQueue.end(), c), m_StartQueue.end());
    if (GameObject* go = c->m_GameObject) {
        auto& list = go->m_Components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    GameObject::StructureChanged();
    c->MarkReleased();
    m_Graveyard.push_back(c);
}

void Engine::DisableSubtree(GameObject* root) {
    // Every flag of the dying subtree first, then the callbacks: a child no longer counts as active
    // during its parent's OnDisable.
    auto& scratch = m_ChildScratch;
    // The scratch vector serves as a stack. A nested destroy appends beyond this call's range and
    // shrinks back to its own start, so entries from `begin` to `end` survive; indexing stays
    // valid even if the vector reallocates.
    const size_t begin = scratch.size();
    MarkDying(root, scratch);
    const size_t end = scratch.size();
    for (size_t i = begin; i < end; ++i)
        if (GameObject* go = scratch[i].get()) go->DeactivateComponents();
    scratch.resize(begin);
}

void Engine::MarkDying(GameObject* go, std::vector<Ref<GameObject>>& wasActive) {
    go->m_Dying = true;
    // Objects that were already inactive are marked dying but not collected, since their
    // components have nothing to deactivate.
    if (go->m_ActiveInHierarchy) {
        go->m_ActiveInHierarchy = false;
        wasActive.emplace_back(go);
    }
    for (Transform* child : go->m_Transform->m_Children) MarkDying(child->gameObject(), wasActive);
}

void Engine::DestroySubtree(GameObject* go) {
    // Components first (OnDestroy of those that woke), then the children, then the object itself.
    for (size_t i = 0; i < go->m_Components.size(); ++i) {
        Component* c = go->m_Components[i];
        if (c->destroyed()) continue;
        if (c->m_EnabledNotified) {  // enabled again by a callback while dying
            OnComponentDisabled(c);
            c->OnDisable();
        }
        // The transform gets no OnDestroy here, though the systems are still told about it below.
        if (c->m_Awoken && c != go->m_Transform) c->OnDestroy();
        ForAllSystems([c](EngineSystem& s) { s.OnComponentDestroyed(c); });
        if (c->m_PendingStart)
            m_StartQueue.erase(std::remove(m_StartQueue.begin(), m_StartQueue.end(), c), m_StartQueue.end());
    }
    auto& children = go->m_Transform->m_Children;
    for (size_t i = 0; i < children.size(); ++i) DestroySubtree(children[i]->gameObject());
    // Released only after the children, so a child's OnDestroy can still find its parent's
    // components.
    for (auto* c : go->m_Components) {
        if (c->destroyed()) continue;
        c->MarkReleased();
        m_Graveyard.push_back(c);
    }
    go->m_Components.clear();
    GameObject::StructureChanged();
    // Swap-remove from the engine's list.
    size_t index = go->m_EngineIndex;
    // The last object fills the gap and takes over its index. Removing index 1 of 5 moves the
    // object at 4 to 1 and leaves 4 entries.
    m_Objects[index] = m_Objects.back();
    m_Objects[index]->m_EngineIndex = index;
    m_Objects.pop_back();
    go->MarkReleased();
    m_Graveyard.push_back(go);
}

void Engine::DestroyObjectNow(GameObject* go) {
    // Stops callbacks that destroy an object already being torn down from starting over.
    if (go->destroyed() || go->m_Dying) return;
    DisableSubtree(go);
    DestroySubtree(go);
    // Only the top of the tree is unlinked; the objects below it were released along with the
    // lists that hold them.
    Transform* t = go->m_Transform;
    if (t->m_Parent) {
        auto& list = t->m_Parent->m_Children;
        list.erase(std::remove(list.begin(), list.end(), t), list.end());
        t->m_Parent = nullptr;
    } else if (go->m_Scene) {
        auto& roots = go->m_Scene->m_Roots;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < m_DelayedDestroys.size();) {
        DelayedDestroy& d = m_DelayedDestroys[i];
        ObjectId id{uint32_t(d.idIndexGen >> 32), uint32_t(d.idIndexGen & 0xffffffffu)};
        // The id is checked before the pointer is touched, because the object may have been freed
        // while the delay ran.
        if (!ObjectRegistry::IsAlive(id)) {
            m_DelayedDestroys[i] = m_DelayedDestroys.back();
            m_DelayedDestroys.pop_back();
        } else if (d.time <= double(m_Time.time) + kTimeEpsilon) {
            // Copied first, since `d` refers to the slot overwritten next. The index does not
            // advance, so the entry moved in is examined too. The object then joins the queue
            // handled below in this same call.
            Object* object = d.object;
            m_DelayedDestroys[i] = m_DelayedDestroys.back();
            m_DelayedDestroys.pop_back();
            ScheduleDestroy(object, 0.0f);
        } else {
            ++i;
        }
    }
    // Destroy callbacks may schedule more destroys; they are handled in the same pass.
    for (int pass = 0; pass < 16 && !m_DestroyQueue.empty(); ++pass) {
        m_DestroyScratch.clear();
        // Callbacks push into the emptied queue while the scratch list is walked. What remains
        // after 16 passes waits for the next frame.
        m_DestroyScratch.swap(m_DestroyQueue);
        for (const Ref<Object>& queued : m_DestroyScratch)
            if (Object* object = queued.get()) DestroyNow(object);
    }
}

void Engine::FreeGraveyard() {
    // Runs only at the start of Step and at the end of the destructor, when no phase loop is using
    // these pointers.
    for (Object* object : m_Graveyard) {
        if (auto* go = dynamic_cast<GameObject*>(object))
            delete go;
        else
            delete object;
    }
    m_Graveyard.clear();
}

// ------------------------------------------------------------------------------------------ frame loop

void Engine::RunStarts() {
    if (m_StartQueue.empty()) return;
    m_StartScratch.clear();
    m_StartScratch.swap(m_StartQueue);
    std::sort(m_StartScratch.begin(), m_StartScratch.end(),
              [](const Component* a, const Component* b) { return RunsBefore(a, b); });
    for (size_t i = 0; i < m_StartScratch.size(); ++i) {
        Component* c = m_StartScratch[i];
        if (!c) continue;
        // Something enabled in a fixed step of frame 10 carries start frame 10, is put back here
        // and starts in frame 11. Its m_PendingStart stays set, which prevents a second entry.
        if (!c->destroyed() && c->m_StartFrame == m_Time.frameCount) {
            // Born during this frame (a fixed step or a physics callback before this phase): the next one.
            m_StartQueue.push_back(c);
            continue;
        }
        c->m_PendingStart = false;
        // A component disabled before its start is dropped with its pending flag cleared, so the
        // next enable queues it again.
        if (c->destroyed() || c->m_Started || !c->m_EnabledNotified) continue;
        // Set before Start runs, so a component that toggles itself inside Start is not queued
        // again.
        c->m_Started = true;
        if (c->m_Hooks & kHookStart) static_cast<Kestrane*>(c)->Start();
    }
    m_StartScratch.clear();
}

void Engine::RunList(int list) {
    ListFlush(list);
    auto& items = m_Lists[list].items;
    const size_t count = items.size();  // components added now wait in `pending` for the next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = items[i];
        // An entry becomes null when a callback earlier in this run disables or destroys it. One
        // that has not started yet stays listed but is passed over.
        if (!c || !c->m_Started) continue;
        auto* k = static_cast<Kestrane*>(c);
        switch (list) {
            case kUpdate: k->Update(); break;
            case kFixed: k->FixedUpdate(); break;
            default: k->LateUpdate(); break;
        }
    }
}

void Engine::RunFixedSteps() {
    // Time left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs two
    // steps and keeps 0.01; another 0.05 makes 0.06 and runs three.
    m_Time.fixedAccumulator += m_Time.deltaTime;
    const float step = m_Time.fixedDeltaTime;
    // Without this a step of zero would never use up the accumulator and the loop below would not
    // end.
    if (step <= 0.0f) return;
    // The small tolerance lets a sum that rounding left just short of a full step still count as
    // one.
    while (m_Time.fixedAccumulator >= step - 1e-6f) {
        m_Time.fixedAccumulator -= step;
        m_Time.fixedTime += step;
        m_Time.inFixedStep = true;
        RunList(kFixed);
        for (auto& entry : m_Systems) entry.system->OnFixedStep();
        m_Time.inFixedStep = false;
    }
}

void Engine::Step(float unscaledDeltaTime) {
    // Freed here rather than when destroyed, so pointers taken during the last frame stayed
    // readable until it ended.
    FreeGraveyard();
    MergeSystems();
    m_InStep = true;
    const float dt = std::max(0.0f, unscaledDeltaTime);
    // Advanced before RunStarts, so components enabled since the last frame's start phase now
    // count as older and may start.
    m_Time.frameCount += 1;
    m_Time.unscaledDeltaTime = dt;
    m_Time.unscaledTime += dt;
    m_Time.realtimeSinceStartup += dt;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a frame of 0.5
    // seconds gives 0.2, while the unscaled clocks advance by the full 0.5.
    m_Time.deltaTime = std::min(dt, m_Time.maximumDeltaTime) * m_Time.timeScale;
    m_Time.time += m_Time.deltaTime;

    for (auto& entry : m_Systems) entry.system->OnInput();
    // Fixed steps come before the starts, so a component starting in this frame gets its first
    // Update now but its first FixedUpdate in a later frame.
    RunFixedSteps();
    RunStarts();
    RunList(kUpdate);
    for (auto& entry : m_Systems) entry.system->OnAfterUpdate();
    for (auto& entry : m_Systems) entry.system->OnAnimate();
    RunList(kLate);
    for (auto& entry : m_Systems) entry.system->OnEndOfFrame();
    // Late enough that an object scheduled for destruction during Update still receives
    // LateUpdate; OnFrameEnd then runs with those objects gone.
    ProcessDestroys();
    for (auto& entry : m_Systems) entry.system->OnFrameEnd();
    m_InStep = false;
}

void Engine::StepFrames(int frames, float unscaledDeltaTime) {
    for (int i = 0; i < frames && !quitRequested(); ++i) Step(unscaledDeltaTime);
}

void Engine::RunRealTime(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 0; !quitRequested() && (maxFrames <= 0 || frame < maxFrames); ++frame) {
        // Read every frame, so a changed rate applies from the next one. The fallback of 60 gives
        // 16666 microseconds in whole numbers.
        int rate = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
        auto frameEnd = last + std::chrono::microseconds(1000000 / rate);
        // Returns at once if the last frame overran its time.
        std::this_thread::sleep_until(frameEnd);
        auto now = Clock::now();
        // Step gets the time that really passed, including any oversleep. The next deadline counts
        // from this wake-up, so a late frame is not followed by a burst of short ones.
        Step(std::chrono::duration<float>(now - last).count());
        last = now;
    }
}

}  // namespace engine
