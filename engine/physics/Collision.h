#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative: penetration depth when the touch was found
};

// A first touch between a dynamic body's collider and another collider, as seen from one of the two.
// Pointers are valid during the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's attached body, if any
    Vector3 relativeVelocity;        // the other side's velocity minus this side's, at the touch
    ContactPoint contact;

    Transform* transform() const;
    GameObject* gameObject() const;
    int contactCount() const { return 1; }
    const ContactPoint& GetContact(int /*index*/) const { return contact; }
};

}  // namespace engine
