#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/world/Component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a game object, relative to its parent; children in sibling order.
class Transform : public Component {
public:
    const Vector3& localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const Vector3& value) {
        m_LocalPosition = value;
        Invalidate();
    }
    const Quaternion& localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& localScale() const { return m_LocalScale; }
    void SetLocalScale(const Vector3& value) {
        m_LocalScale = value;
        Invalidate();
    }
    Vector3 localEulerAngles() const { return m_LocalRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const {
        EnsureWorld();
        return m_WorldPosition;
    }
    void SetPosition(const Vector3& value);
    Quaternion rotation() const {
        EnsureWorld();
        return m_WorldRotation;
    }
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const {
        EnsureWorld();
        return m_WorldScale;
    }
    // Moves on whenever this transform's world pose may have changed (its own or an ancestor's change):
    // caches of world-space data compare it instead of walking the chain.
    uint64_t worldVersion() const { return m_Version; }
    // The newest world version handed out to any transform: unchanged means nothing moved anywhere.
    static uint64_t latestVersion();

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& offset, Space space = Space::Self);
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    Transform* parent() const { return m_Parent; }
    // Keeps the world pose by default; `worldPositionStays = false` keeps the local values instead.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    int childCount() const { return static_cast<int>(m_Children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

private:
    friend class GameObject;
    friend class Engine;

    Vector3 m_LocalPosition = Vector3::zero;
    Quaternion m_LocalRotation = Quaternion::identity;
    Vector3 m_LocalScale = Vector3::one;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;

    // World pose cache. Invariant: when a transform's cache is stale, so are its descendants'.
    mutable Vector3 m_WorldPosition;
    mutable Quaternion m_WorldRotation;
    mutable Vector3 m_WorldScale;
    mutable bool m_WorldValid = false;
    uint64_t m_Version = NextVersion();

    static uint64_t NextVersion();
    void Invalidate();
    void EnsureWorld() const;
};

}  // namespace engine
