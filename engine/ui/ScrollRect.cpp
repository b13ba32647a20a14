/*
 * Scrolls a content rectangle behind a view by changing its anchored position. A drag places the
 * content from positions recorded at its start, while LateUpdate measures the velocity; after
 * release LateUpdate applies inertia, springs overshoot back or clamps it, and reports a changed
 * normalized position. Both paths rely on CalculateOffset, which compares the two bounds in the
 * view's local units, and on ViewToContentParent to turn the resulting moves into the content's
 * units.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace engine {
namespace {
// How far an elastic drag beyond the edge goes: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize as the pull grows: a pull of 100 in a view of 200 gives (1 - 1 /
    // 1.275) * 200, about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    m_Content = content;
    UpdatePrevData();
}

// Takes the present state as the baseline, so new content or re-enabling does not by itself count
// as a change in LateUpdate.
void ScrollRect::UpdatePrevData() {
    if (!m_Content) return;
    m_PrevPosition = m_Content->anchoredPosition();
    m_PrevNormalized = normalizedPosition();
}
void ScrollRect::SetViewport(RectTransform* viewport) { m_Viewport = viewport; }

RectTransform* ScrollRect::viewport() const {
    if (auto* view = m_Viewport.get()) return view;
    return RectTransform::Of(this);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (!view) return {};
    const Rect r = view->rect();
    return {r.min(), r.max()};
}

// Corners pass through world space, as the content need not be a direct child of the view. The
// minimum and maximum over all four give an upright box even for rotated content.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = m_Content.get();
    RectTransform* view = viewport();
    if (!content || !view) return {};
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    view->ForceUpdateRectTransforms();
    Bounds b{Vector2(INFINITY, INFINITY), Vector2(-INFINITY, -INFINITY)};
    for (const Vector3& corner : corners) {
        const Vector2 p = view->InverseTransformPoint(corner).xy();
        b.min = Vector2::Min(b.min, p);
        b.max = Vector2::Max(b.max, p);
    }
    // Content smaller than the view is treated as filling it, grown around its pivot.
    const Bounds viewBounds = ViewBounds();
    const Vector2 excess = viewBounds.size() - b.size();
    const Vector2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis)
        if (excess[axis] > 0) {
            // Content 60 high in a view of 100 has an excess of 40; with pivot y at 1 all of it
            // goes below, so the top stays put.
            b.min[axis] -= excess[axis] * pivot[axis];
            b.max[axis] += excess[axis] * (1 - pivot[axis]);
        }
    return b;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.size()[axis] - view.size()[axis];
    if (hidden <= 0.001f) return view.min[axis] > content.min[axis] + 0.001f ? 1.0f : 0.0f;
    // View from 0 to 100 and content from -50 to 250: hidden is 200 and the result 0.25.
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

// The value is not clamped, so one outside 0 to 1 puts the content past its edge. NaN is ignored,
// and the change event is left to LateUpdate.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = m_Content.get();
    if (!content || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.size()[axis] - view.size()[axis];
    if (hidden <= 0) return;
    Vector2 move;
    move[axis] = (view.min[axis] - value * hidden) - bounds.min[axis];
    if (std::fabs(move[axis]) < 0.001f) return;
    content->SetAnchoredPosition(content->anchoredPosition() + ViewToContentParent(move));
}

// The delta is a displacement, hence the vector transforms rather than the point ones. Without a
// parent the content is placed in world units.
Vector2 ScrollRect::ViewToContentParent(const Vector2& delta) const {
    RectTransform* view = viewport();
    RectTransform* content = m_Content.get();
    if (!view || !content || content->parent() == view) return delta;
    const Vector3 world = view->TransformVector(Vector3(delta));
    return content->parent() ? content->parent()->InverseTransformVector(world).xy() : world.xy();
}

// A view from 0 to 100 and content from 20 to 320 give -20 in x. Axes that do not scroll stay
// zero.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted || !m_Content) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.min += delta;
    content.max += delta;
    if (m_Horizontal) {
        if (content.min.x > view.min.x)
            offset.x = view.min.x - content.min.x;
        else if (content.max.x < view.max.x)
            offset.x = view.max.x - content.max.x;
    }
    if (m_Vertical) {
        if (content.max.y < view.max.y)
            offset.y = view.max.y - content.max.y;
        else if (content.min.y > view.min.y)
            offset.y = view.min.y - content.min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_Content.get();
    if (!content) return;
    const Vector2 current = content->anchoredPosition();
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_Content.get();
    if (!content) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (dt > 0 && !m_Dragging && (offset != Vector2::zero || m_Velocity != Vector2::zero)) {
        const Vector2 start = content->anchoredPosition();
        Vector2 position = start;
        const Vector2 move = ViewToContentParent(offset);
        for (int axis = 0; axis < 2; ++axis) {
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = m_Velocity[axis];
                // SmoothDamp updates speed as well, so the spring carries on from the current
                // velocity. The floor keeps the smoothing time above zero, and speeds under 1 are
                // cut to end the motion.
                position[axis] = Mathf::SmoothDamp(start[axis], start[axis] + move[axis], speed,
                                                   std::max(m_Elasticity, 0.0001f), dt);
                m_Velocity[axis] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (m_Inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 100 falls to 13.5 after one second however many frames that took.
                m_Velocity[axis] *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(m_Velocity[axis]) < 1) m_Velocity[axis] = 0;
                position[axis] += m_Velocity[axis] * dt;
            } else {
                m_Velocity[axis] = 0;
            }
        }
        if (m_MovementType == MovementType::Clamped) {
            const Vector2 back = CalculateOffset(position - start);
            position += ViewToContentParent(back);
            for (int axis = 0; axis < 2; ++axis)
                if (back[axis] != 0) m_Velocity[axis] = 0;
        }
        SetContentAnchoredPosition(position);
    }
    const Vector2 now = content->anchoredPosition();
    if (m_Dragging && m_Inertia && dt > 0) {
        const Vector2 fresh = (now - m_PrevPosition) / dt;
        // Blended, so one uneven frame does not decide the release speed: at dt 0.02 the new
        // reading weighs 0.2.
        m_Velocity = Vector2::Lerp(m_Velocity, fresh, dt * 10);
    }
    const Vector2 normalized = normalizedPosition();
    const bool changed = normalized != m_PrevNormalized;
    // Stored before the event runs, so content moved by a listener is noticed on the next frame.
    m_PrevPosition = now;
    m_PrevNormalized = normalized;
    if (changed) onValueChanged.Invoke(normalized);
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    if (eventData.button != PointerEventData::InputButton::Left || !view || !m_Content) return;
    m_PointerStart = view->ScreenPointToLocalPoint(eventData.position);
    m_ContentStart = m_Content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = viewport();
    RectTransform* content = m_Content.get();
    if (!m_Dragging || eventData.button != PointerEventData::InputButton::Left || !view || !content) return;
    const Vector2 pointer = view->ScreenPointToLocalPoint(eventData.position);
    // Computed from the drag's start rather than the last frame, so rubber resistance already
    // applied does not pile up.
    Vector2 position = m_ContentStart + ViewToContentParent(pointer - m_PointerStart);
    // The content must still cover the view at the new place: clamp, or stretch like rubber.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // Puts the content back at the edge; an elastic one is then let out again by the rubber
    // amount. Pulled 100 past in a view of 200, it ends up about 43 past.
    position += ViewToContentParent(offset);
    if (m_MovementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().size();
        Vector2 rubber;
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) rubber[axis] = RubberDelta(offset[axis], viewSize[axis]);
        position -= ViewToContentParent(rubber);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept for LateUpdate to continue with.
void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) m_Dragging = false;
}

}  // namespace engine
