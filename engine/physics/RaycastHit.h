#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/world/Object.h"

namespace engine {

class Rigidbody;
class Transform;

// What a ray or sphere cast met. `collider` reads as empty once that collider is destroyed, so a hit kept
// across frames is safe to test.
struct RaycastHit {
    Vector3 point;          // on the collider's surface
    Vector3 normal;         // surface normal there
    float distance = 0.0f;  // along the cast, from its origin
    Ref<Collider> collider;

    // The transform of the collider's attached rigid body when it has one, else the collider's own.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
