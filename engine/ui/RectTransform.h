#pragma once
#include <array>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/world/Object.h"
#include "engine/world/Transform.h"

namespace engine {

class Canvas;
class Component;
class GameObject;

// The transform of an interface element: a rectangle placed relative to its parent's rectangle by
// anchors (fractions of the parent), a pivot (fraction of its own rectangle) and offsets in the
// parent's units. The engine Transform's local position stays the source of world placement, so
// Transform and RectTransform calls can be mixed: moving the object through Transform is read back
// as a new anchored position. Under a root screen-space canvas world units are screen pixels.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // A new game object whose transform is a RectTransform, under `parent` (any transform) if given.
    static RectTransform* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The RectTransform of an object, or null when its transform is a plain one.
    static RectTransform* Of(const GameObject* object);
    static RectTransform* Of(const Component* component);

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& value);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& value);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& value);
    // The pivot's offset from the anchors' reference point (the anchors interpolated by the pivot).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);
    // The size minus the span between the anchors (the size itself when both anchors coincide).
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& value);
    // The lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // In local units, relative to the pivot (x, y is the lower-left corner).
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    std::array<Vector3, 4> worldCorners() const;
    // A screen point (pixels, screen-space canvases) in this rectangle's local units.
    Vector2 ScreenPointToLocalPoint(const Vector2& screenPoint) const;
    bool ContainsScreenPoint(const Vector2& screenPoint) const;
    // Keeps the anchors; changes the size delta so the rectangle gets `size` along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one parent edge, `inset` inside it, `size` long across that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Re-derives the local position of this rectangle and its descendants from their anchoring (after
    // the screen or a parent changed through plain Transform calls).
    void ForceUpdateRectTransforms();

    // The root canvas on this object drives the rectangle to the screen.
    Canvas* drivingCanvas() const { return m_DrivingCanvas.get(); }

private:
    friend class Canvas;

    // Brings the anchored position and the Transform's local position into agreement.
    void Sync() const;
    void SyncTree() const;
    // Syncs the ancestors root first, then this one: world placement reads from all of them.
    void SyncAncestry() const;
    Rect ParentRect() const;
    Vector2 ReferencePoint() const;
    Vector2 Size() const;
    void SetDrivingCanvas(Canvas* canvas);

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};
    Ref<Canvas> m_DrivingCanvas;

    // Local position last written or read, the reference point it was relative to, and the parent
    // then: any difference on the next access means the object was moved or re-parented meanwhile.
    mutable Vector2 m_AnchoredPosition;
    mutable Vector2 m_LastLocal;
    mutable Vector2 m_LastReference;
    mutable const Transform* m_LastParent = nullptr;
};

}  // namespace engine
