#pragma once
#include "engine/math/Vector2.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a tree of interface elements. A root canvas in screen space spans the screen: its
// rectangle is the screen size divided by the scale factor and its scale is the scale factor, so
// world units under it are screen pixels. Headless, a camera-space canvas is placed like an overlay
// (no projection); a world-space canvas keeps its authored rectangle and takes no pointer hits.
class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode);
    // Draw order between canvases: higher is on top. A nested canvas uses its root's unless it
    // overrides sorting.
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    int effectiveSortingOrder() const;

    // Screen pixels per canvas unit: from a CanvasScaler on the same object when there is one.
    float scaleFactor() const;
    void SetScaleFactor(float value);
    float planeDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float value) { m_PlaneDistance = value; }
    // The camera of a camera-space canvas (recorded; headless rendering does not use it).
    Component* worldCamera() const { return m_WorldCamera.get(); }
    void SetWorldCamera(Component* camera) { m_WorldCamera = camera; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Whether this canvas fixes its rectangle to the screen (a root canvas not in world space).
    bool drivesScreenRect() const;
    RectTransform* rectTransform() const;

    // Runs pending layout and re-anchors every canvas to the current screen.
    static void ForceUpdateCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
    float m_PlaneDistance = 100.0f;
    Ref<Component> m_WorldCamera;
};

}  // namespace engine
