#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "engine/world/Component.h"
#include "engine/world/Object.h"

namespace engine {

class RectTransform;

// A viewport onto a larger content rectangle, moved by dragging, with inertia after release. The
// content moves through its anchored position (in its parent's units); the clock is unscaled, so a
// scroll keeps moving while the game is paused.
class ScrollRect : public Kestrane, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Runs at the end of each frame in which the normalized position changed.
    UIEvent<Vector2> onValueChanged;

    RectTransform* content() const { return m_Content.get(); }
    void SetContent(RectTransform* content);
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport);
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    // Seconds an elastic overshoot takes to settle.
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float value) { m_Elasticity = value; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool value) { m_Inertia = value; }
    // The fraction of the velocity kept after one second.
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float value) { m_DecelerationRate = value; }
    // Content units per second.
    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(const Vector2& value) { m_Velocity = value; }
    void StopMovement() { m_Velocity = Vector2::zero; }
    bool dragging() const { return m_Dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end. With content no larger than the
    // viewport it reads 0 or 1 by which side sticks out, and setting it does nothing.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void LateUpdate() override;
    void OnEnable() override { UpdatePrevData(); }
    void OnDisable() override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    // Both in the viewport's local units; content bounds at least as large as the view.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    // How far the content (moved by `delta`) must move back to cover the view; zero if unrestricted.
    Vector2 CalculateOffset(const Vector2& delta) const;
    // A move in viewport units expressed in the content's parent units.
    Vector2 ViewToContentParent(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void UpdatePrevData();

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStart;
    Vector2 m_ContentStart;
    Vector2 m_PrevPosition;
    Vector2 m_PrevNormalized;
};

}  // namespace engine
