/*
 * Derives a rectangle's size and place from its anchors, pivot and size delta, and keeps them in
 * step with the Transform's local position. Sync does the joining: it reads a local position
 * changed from outside back into the anchored position, then writes the placement that the
 * anchoring gives. Position getters sync first, and changes that affect children continue down the
 * tree. A rectangle driven by a canvas takes its size and place from the screen instead.
 */
#include "engine/ui/RectTransform.h"

#include "engine/app/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/world/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    auto* rect = new RectTransform();
    GameObject::CreateWith(rect, std::move(name), parent);
    rect->Sync();
    return rect;
}

RectTransform* RectTransform::Of(const GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
}

RectTransform* RectTransform::Of(const Component* component) {
    return component ? Of(component->gameObject()) : nullptr;
}

// Under a plain Transform, or none, the zero rectangle makes the anchors count for nothing: the
// size is the size delta alone and the reference point is the parent's origin.
Rect RectTransform::ParentRect() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    return parentRect ? parentRect->rect() : Rect::zero;
}

// With a parent 200 wide, anchors at 0 and 1 and a size delta of -20 give 180. A driven size is
// divided by the scale that Sync puts on the transform: 1920 pixels at scale 2 are 960 units.
Vector2 RectTransform::Size() const {
    if (auto* canvas = m_DrivingCanvas.get(); canvas && canvas->drivesScreenRect()) {
        const float scale = canvas->scaleFactor();
        return {static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
    }
    const Vector2 parentSize = ParentRect().size();
    return Vector2::Scale(parentSize, m_AnchorMax - m_AnchorMin) + m_SizeDelta;
}

Rect RectTransform::rect() const {
    const Vector2 size = Size();
    return {-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
}

// For a parent spanning x -100 to 100 and anchors 0.5 and 1, lo is 0 and hi is 100, so a pivot of
// 0.25 puts the reference at 25.
Vector2 RectTransform::ReferencePoint() const {
    const Rect parentRect = ParentRect();
    const Vector2 lo = parentRect.position() + Vector2::Scale(parentRect.size(), m_AnchorMin);
    const Vector2 hi = parentRect.position() + Vector2::Scale(parentRect.size(), m_AnchorMax);
    return lo + Vector2::Scale(hi - lo, m_Pivot);
}

void RectTransform::Sync() const {
    auto* self = const_cast<RectTransform*>(this);  // keeping the cached placement current is not a change
    if (auto* canvas = m_DrivingCanvas.get(); canvas && canvas->drivesScreenRect()) {
        const float scale = canvas->scaleFactor();
        self->m_AnchorMin = self->m_AnchorMax = Vector2::zero;
        self->m_Pivot = {0.5f, 0.5f};
        self->m_SizeDelta = Size();
        const Vector2 center{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
        self->SetLocalScale({scale, scale, scale});
        self->SetLocalPosition({center.x, center.y, 0});
        m_AnchoredPosition = center;
        m_LastLocal = center;
        m_LastReference = Vector2::zero;
        m_LastParent = parent();
        return;
    }
    const Vector2 reference = ReferencePoint();
    const Vector3 local = localPosition();
    const Vector2 local2 = local.xy();
    if (parent() != m_LastParent) {
        // Re-parented: a changed local position means the world position was kept.
        if (local2 != m_LastLocal) m_AnchoredPosition = local2 - reference;
        m_LastParent = parent();
    } else if (local2 != m_LastLocal) {
        // Measured from the reference of the last sync, so a parent resized since then does not
        // distort the move. With a last reference of 0, a local position of 30 is read as 30; if
        // the reference is now 10, the rectangle lands at 40.
        m_AnchoredPosition = local2 - m_LastReference;
    }
    const Vector2 placed = reference + m_AnchoredPosition;
    if (placed != local2) self->SetLocalPosition({placed.x, placed.y, local.z});
    m_LastLocal = placed;
    m_LastReference = reference;
}

// Parents go first because Sync can change a driven rectangle's pivot, which its children's
// references read. The walk stops at a plain Transform, so rectangles below one are not reached.
void RectTransform::SyncTree() const {
    Sync();
    for (auto* child : children())
        if (auto* rect = dynamic_cast<const RectTransform*>(child)) rect->SyncTree();
}

void RectTransform::ForceUpdateRectTransforms() { SyncTree(); }

void RectTransform::SetDrivingCanvas(Canvas* canvas) {
    m_DrivingCanvas = canvas;
    SyncTree();
}

void RectTransform::SetAnchorMin(const Vector2& value) {
    // Takes in a pending re-parenting while the old anchors still define the reference; done
    // later, the kept position would be measured from the new ones.
    Sync();
    m_AnchorMin = value;
    SyncTree();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    Sync();
    m_AnchorMax = value;
    SyncTree();
}

void RectTransform::SetPivot(const Vector2& value) {
    Sync();
    m_Pivot = value;
    SyncTree();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    Sync();
    m_SizeDelta = value;
    SyncTree();
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return m_AnchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    // Without this, a pending Transform move would be read back by the next Sync and overwrite the
    // new value. Children need no update, as they depend on this rectangle's size and pivot, not
    // its place.
    Sync();
    m_AnchoredPosition = value;
    Sync();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    SetAnchoredPosition(value.xy());
    // z bypasses the anchoring. Local x and y are read after the placement above and written back
    // unchanged, so the next Sync sees no move.
    const Vector3 local = localPosition();
    SetLocalPosition({local.x, local.y, value.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(m_SizeDelta, Vector2::one - m_Pivot);
}

// Moves the lower-left corner while the upper-right stays. With size delta 100, pivot 0.5 and
// position 0, going from -50 to -30 is a shift of 20: position 10, size 80, and the other corner
// still at 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    const Vector2 shift = value - offsetMin();
    const Vector2 position = m_AnchoredPosition + Vector2::Scale(shift, Vector2::one - m_Pivot);
    m_SizeDelta -= shift;
    SetAnchoredPosition(position);
    SyncTree();
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    const Vector2 shift = value - offsetMax();
    const Vector2 position = m_AnchoredPosition + Vector2::Scale(shift, m_Pivot);
    m_SizeDelta += shift;
    SetAnchoredPosition(position);
    SyncTree();
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::SyncAncestry() const {
    if (auto* parentRect = dynamic_cast<const RectTransform*>(parent())) parentRect->SyncAncestry();
    Sync();
}

Vector2 RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint) const {
    SyncAncestry();
    return InverseTransformPoint(Vector3(screenPoint)).xy();
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    return rect().Contains(ScreenPointToLocalPoint(screenPoint));
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncAncestry();
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    std::array<Vector3, 4> corners;
    GetWorldCorners(corners.data());
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 delta = m_SizeDelta;
    delta[i] = size - ParentRect().size()[i] * (m_AnchorMax[i] - m_AnchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Sync();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 position = m_AnchoredPosition;
    // Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, so the rectangle runs from 110 to
    // 10 units left of the parent's right edge.
    position[axis] = fromEnd ? -inset - size * (1 - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    // Layout groups place their children again every frame, mostly where they already are: then there is
    // nothing to carry down the tree.
    if (m_AnchorMin[axis] == anchor && m_AnchorMax[axis] == anchor && m_SizeDelta[axis] == size &&
        m_AnchoredPosition == position)
        return;
    m_AnchorMin[axis] = anchor;
    m_AnchorMax[axis] = anchor;
    m_SizeDelta[axis] = size;
    m_AnchoredPosition = position;
    SyncTree();
}

}  // namespace engine
