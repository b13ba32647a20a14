/*
 * Resolves which canvas in a hierarchy is the root and which sorting order, scale and screen
 * placement follow from that. The answers are worked out by walking up the parents at each call,
 * so reparenting or disabling a canvas needs no cache update. Awake ties the canvas to the
 * RectTransform on its object, and enabling or disabling adds it to or takes it from
 * CanvasUpdateSystem, which re-anchors root canvases.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"

namespace engine {

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    // drivesScreenRect() depends on the mode, so the rectangle tree is synced after the mode is
    // stored.
    if (auto* rect = rectTransform()) rect->SyncTree();
}

int Canvas::effectiveSortingOrder() const {
    // With order 5 under a root of order 2, a nested canvas yields 2, or 5 once it overrides
    // sorting.
    if (m_OverrideSorting || isRootCanvas()) return m_SortingOrder;
    return rootCanvas()->m_SortingOrder;
}

float Canvas::scaleFactor() const {
    // A nested canvas ignores its own scaler and falls back to the stored factor.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled() && isRootCanvas())
        return scaler->ComputeScaleFactor();
    return m_ScaleFactor;
}

void Canvas::SetScaleFactor(float value) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(value > 0)) {
        Log::Error("Canvas '", name(), "': scale factor must be positive, got ", value);
        return;
    }
    m_ScaleFactor = value;
    if (auto* rect = rectTransform()) rect->SyncTree();
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases among the ancestors don't count, so disabling an outer canvas can turn a
    // nested one into a root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->enabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Keeps overwriting the result on the way up, so the topmost enabled canvas wins; with none
    // above, the canvas is its own root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->enabled()) root = canvas;
    return const_cast<Canvas*>(root);
}

bool Canvas::drivesScreenRect() const { return m_RenderMode != RenderMode::WorldSpace && isRootCanvas(); }

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(this); }

void Canvas::ForceUpdateCanvases() {
    auto& system = CanvasUpdateSystem::Get();
    // Anchoring comes first so that layout works from rectangles that match the current screen.
    system.ReanchorCanvases();
    system.RebuildLayout(nullptr);
}

void Canvas::Awake() {
    if (auto* rect = rectTransform())
        rect->SetDrivingCanvas(this);
    else
        Log::Error("Canvas '", name(), "': its object needs a RectTransform");
}

void Canvas::OnEnable() { CanvasUpdateSystem::Get().Register(this); }

void Canvas::OnDisable() {
    if (auto* system = CanvasUpdateSystem::Find()) system->Unregister(this);
}

void Canvas::OnDestroy() {
    // Clears the link only if it still points here, leaving another canvas's claim on the
    // rectangle intact.
    if (auto* rect = rectTransform(); rect && rect->drivingCanvas() == this) rect->SetDrivingCanvas(nullptr);
}

}  // namespace engine
