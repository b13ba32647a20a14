#pragma once
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Geometry.h"
#include "engine/world/Component.h"

namespace engine {

class Rigidbody;
class Transform;
struct RaycastHit;

// Base of the box, sphere and capsule colliders. Registered with the physics while enabled and active in
// the hierarchy; a disabled collider or one on an inactive object is never hit. The shape follows its
// transform's world pose: it is rebuilt whenever the transform's world version has moved on since
// the last look, so queries see objects moved earlier in the same frame.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool value) { m_IsTrigger = value; }

    // The rigid body on this object or the nearest parent, if any. Asked on every hit of every query:
    // found once and kept until the hierarchy or any object's components change.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned bounds of the shape.
    Bounds bounds() const;
    // The point of the collider closest to `position` (the position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    const geometry::WorldShape& worldShape() const {
        Refresh();
        return m_Shape;
    }
    const geometry::Aabb& worldAabb() const {
        Refresh();
        return m_Aabb;
    }

    void OnEnable() override;
    void OnDisable() override;

protected:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    Collider() = default;
    // Called by setters of the shape's parameters.
    void ShapeChanged() {
        ++m_ShapeVersion;
        ++s_ShapeEpoch;
    }
    virtual void BuildShape(const Pose& pose, geometry::WorldShape& out) const = 0;

private:
    friend class BroadPhase;
    friend class PhysicsQueries;
    friend class ContactTracker;
    friend class PhysicsSystem;

    bool CacheValid() const;
    void Refresh() const;

    bool m_IsTrigger = false;
    uint32_t m_ShapeVersion = 1;
    static inline uint64_t s_ShapeEpoch = 0;  // moves on with any collider's shape change

    // Cache of the world shape, valid while the transform's world version and the shape are unchanged.
    mutable const Transform* m_CachedTransform = nullptr;
    mutable uint64_t m_TransformVersion = 0;
    mutable uint32_t m_CachedVersion = 0;
    mutable geometry::WorldShape m_Shape;
    mutable geometry::Aabb m_Aabb;

    // Physics bookkeeping.
    uint32_t m_Serial = 0;        // stable id for pair keys, given at first registration
    Rigidbody* m_Body = nullptr;  // attached body as of the last physics step
    bool m_Registered = false;

    // attachedRigidbody's answer for an active collider, as of GameObject::structureVersion.
    mutable Rigidbody* m_FoundBody = nullptr;
    mutable uint64_t m_FoundBodyVersion = 0;
};

}  // namespace engine
