/*
 * Answers queries on a single collider from a lazily cached world shape and box, and finds the
 * body a collider or hit belongs to. Enabling registers the collider with the physics system and
 * disabling withdraws it. The shape accessors go through Refresh, which rebuilds only when the
 * cache is stale.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    const GameObject* owner = gameObject();
    if (!owner) return nullptr;
    // An inactive collider skips its own object's body: rare, so searched each time.
    if (!owner->activeInHierarchy()) return owner->GetComponentInParent<Rigidbody>();
    // Active, so is every parent: the search ignores activity, and only a change of the hierarchy or of
    // the components (a body added or destroyed) changes the answer.
    if (m_FoundBodyVersion != GameObject::structureVersion()) {
        m_FoundBody = owner->GetComponentInParent<Rigidbody>(true);
        m_FoundBodyVersion = GameObject::structureVersion();
    }
    return m_FoundBody;
}

Bounds Collider::bounds() const {
    const geometry::Aabb& box = worldAabb();
    return {(box.min + box.max) * 0.5f, (box.max - box.min) * 0.5f};
}

Vector3 Collider::ClosestPoint(const Vector3& position) const { return geometry::ClosestPoint(worldShape(), position); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    geometry::CastHit cast;
    // Written as a negation so that a NaN distance is refused along with negative ones. A failed
    // cast leaves `hit` untouched.
    if (ray.direction == Vector3::zero || !(maxDistance >= 0.0f)) return false;
    if (!geometry::Cast(worldShape(), ray.origin, ray.direction, 0.0f, maxDistance, cast)) return false;
    hit.point = cast.point;
    hit.normal = cast.normal;
    hit.distance = cast.distance;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void Collider::OnEnable() { Engine::Current().System<PhysicsSystem>().Register(this); }

// Unlike OnEnable, this tolerates a missing engine or physics system, and then does nothing.
void Collider::OnDisable() {
    if (Engine* engine = Engine::TryCurrent())
        if (auto* physics = engine->FindSystem<PhysicsSystem>()) physics->Unregister(this);
}

// The cached version starts at 0 and the shape version at 1, so the first check fails and forces a
// build. The pointer is compared too, as a version number only means something for the transform
// it came from.
bool Collider::CacheValid() const {
    const Transform* t = transform();
    return m_CachedVersion == m_ShapeVersion && t == m_CachedTransform && t->worldVersion() == m_TransformVersion;
}

// BroadPhase copies the versions stored here into its proxies and later compares them to find
// stale colliders, so they must be updated together with the shape and box.
void Collider::Refresh() const {
    if (CacheValid()) return;
    const Transform* t = transform();
    BuildShape({t->position(), t->rotation(), t->lossyScale()}, m_Shape);
    m_Aabb = geometry::BoundsOf(m_Shape);
    m_CachedTransform = t;
    m_TransformVersion = t->worldVersion();
    m_CachedVersion = m_ShapeVersion;
}

// A hit on a child collider reports its body's transform, falling back to the collider's own
// without a body, and null once the collider is gone.
Transform* RaycastHit::transform() const {
    Collider* c = collider.get();
    if (!c) return nullptr;
    Rigidbody* body = c->attachedRigidbody();
    return body ? body->transform() : c->transform();
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
