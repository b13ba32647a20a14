/*
 * Holds the lists of canvases, graphics and layout controllers that register themselves, and
 * drives two jobs from them. OnInput compares the screen with the last size seen and re-anchors
 * root canvases on a change; OnEndOfFrame runs the layout pass over the controllers. The lists
 * hold plain pointers without owning them, so whatever registers must unregister before it goes
 * away.
 */
#include "engine/ui/CanvasUpdateSystem.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // Registering twice leaves one entry, so a single Unregister is enough and the original order
    // stays.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
int DepthOf(const Transform* t) {
    int depth = 0;
    for (t = t->parent(); t; t = t->parent()) ++depth;
    return depth;
}
}  // namespace

CanvasUpdateSystem& CanvasUpdateSystem::Get() { return Engine::Current().System<CanvasUpdateSystem>(); }

CanvasUpdateSystem* CanvasUpdateSystem::Find() {
    // Uses lookups that may come back empty, so callers must check for null.
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindSystem<CanvasUpdateSystem>() : nullptr;
}

void CanvasUpdateSystem::Register(Canvas* canvas) { AddOnce(m_Canvases, canvas); }
void CanvasUpdateSystem::Unregister(Canvas* canvas) { Remove(m_Canvases, canvas); }
void CanvasUpdateSystem::Register(Graphic* graphic) { AddOnce(m_Graphics, graphic); }
void CanvasUpdateSystem::Unregister(Graphic* graphic) { Remove(m_Graphics, graphic); }
void CanvasUpdateSystem::Register(ILayoutController* controller) { AddOnce(m_Controllers, controller); }
void CanvasUpdateSystem::Unregister(ILayoutController* controller) { Remove(m_Controllers, controller); }

void CanvasUpdateSystem::ReanchorCanvases() {
    // The size is recorded here, so a forced re-anchor also spares the next OnInput from repeating
    // it. Both fields start at -1, which makes the first frame count as a change.
    m_ScreenWidth = Screen::width();
    m_ScreenHeight = Screen::height();
    for (auto* canvas : m_Canvases)
        if (auto* rect = canvas->rectTransform(); rect && canvas->isRootCanvas()) rect->ForceUpdateRectTransforms();
}

void CanvasUpdateSystem::RebuildLayout(RectTransform* root) {
    m_Scratch.clear();
    for (auto* controller : m_Controllers) {
        // The controller interface is separate from Component, so the cast is needed to reach the
        // transform; a controller that isn't a live component is skipped.
        auto* component = dynamic_cast<Component*>(controller);
        if (!component || !IsAlive(component)) continue;
        const Transform* t = component->transform();
        // A given root limits the pass to controllers on it or below it.
        if (root && t != root && !t->IsChildOf(root)) continue;
        m_Scratch.push_back({controller, DepthOf(t)});
    }
    // Parents first; at one depth the self-sizing controllers before the groups they size.
    std::stable_sort(m_Scratch.begin(), m_Scratch.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        // A fitter and a layout group on one object share a depth; the fitter runs first so the
        // group arranges children in the final size.
        return a.controller->isSelfController() && !b.controller->isSelfController();
    });
    // Inputs are gathered in reverse, children before parents, so a parent can build on its
    // children's sizes. Sizes are then applied parents first, because a child's rectangle may
    // depend on its parent's. The horizontal axis is finished before the vertical one starts, so
    // heights can follow from settled widths.
    for (auto it = m_Scratch.rbegin(); it != m_Scratch.rend(); ++it) it->controller->CalculateLayoutInputHorizontal();
    for (auto& entry : m_Scratch) entry.controller->SetLayoutHorizontal();
    for (auto it = m_Scratch.rbegin(); it != m_Scratch.rend(); ++it) it->controller->CalculateLayoutInputVertical();
    for (auto& entry : m_Scratch) entry.controller->SetLayoutVertical();
}

void CanvasUpdateSystem::OnInput() {
    if (Screen::width() != m_ScreenWidth || Screen::height() != m_ScreenHeight) ReanchorCanvases();
}

void CanvasUpdateSystem::OnEndOfFrame() {
    if (!m_Controllers.empty()) RebuildLayout(nullptr);
}

}  // namespace engine
