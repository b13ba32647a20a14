/*
 * Moves rigid bodies in fixed steps, keeps them out of static and kinematic colliders, and
 * forwards the static Physics calls to the current engine's system. Colliders and bodies sit in
 * two lists that the registry part maintains. Each step first links every collider to its body,
 * then integrates and resolves the bodies one by one while contacts are recorded, and finally lets
 * the touch tracker work out changes and dispatch them. The queries take a separate path through
 * PhysicsQueries and don't depend on a step having run.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"
#include "engine/world/Time.h"

namespace engine {
namespace {
// An upper bound: ResolveBody stops earlier once a pass pushes nothing.
constexpr int kSolverPasses = 4;
constexpr float kFriction = 0.6f;  // tangential speed lost per unit of normal speed removed
constexpr float kContactSpinDamping = 0.9f;
constexpr float kSleepSpeed = 0.05f;  // m/s and rad/s
// Counts consecutive slow steps; a single faster one starts the count again.
constexpr int kSleepSteps = 10;
constexpr float kSupportProbe = 0.02f;  // how far below a sleeping body its support is looked for

// Works on a copy, so the collider's cached shape stays untouched. Moving the points is enough for
// a pure translation; everything else carries over unchanged.
geometry::WorldShape Shifted(const geometry::WorldShape& shape, const Vector3& offset) {
    geometry::WorldShape out = shape;
    out.center += offset;
    out.p0 += offset;
    out.p1 += offset;
    return out;
}
}  // namespace

// ------------------------------------------------------------------------------------------ registry

void PhysicsSystem::Register(Collider* c) {
    // Comes before the early return, so a repeated call still invalidates the broad phase even
    // though the lists don't change.
    m_BroadPhase.Invalidate();
    if (c->m_Registered) return;
    // Zero means no serial yet, so the first one handed out is 1. A collider that is registered
    // again keeps its old serial, although it goes to the end of m_Colliders.
    if (c->m_Serial == 0) c->m_Serial = ++m_NextSerial;
    c->m_Registered = true;
    // Stays null until the next AssignBodies; until then IsObstacleFor treats a solid collider as
    // static.
    c->m_Body = nullptr;
    m_Colliders.push_back(c);
    // m_ProxyOf runs parallel to m_Colliders: entry i is the broad phase proxy of collider i. Both
    // lists must grow and shrink together.
    m_ProxyOf.push_back(m_BroadPhase.Add(c));
    m_BroadPhase.ReserveCandidates(m_Colliders.size());
}

void PhysicsSystem::Unregister(Collider* c) {
    m_BroadPhase.Invalidate();
    if (!c->m_Registered) return;
    c->m_Registered = false;
    // m_Registered guarantees that the search succeeds. The index is taken once, before either
    // erase, and serves both lists: removing B from A, B, C drops entry 1 from each, and C becomes
    // entry 1 in both. Erasing, rather than swapping in the last entry, keeps the registration
    // order.
    const auto at = std::find(m_Colliders.begin(), m_Colliders.end(), c) - m_Colliders.begin();
    m_BroadPhase.Remove(m_ProxyOf[static_cast<size_t>(at)]);
    m_Colliders.erase(m_Colliders.begin() + at);
    m_ProxyOf.erase(m_ProxyOf.begin() + at);
    m_Touches.Forget(c);
    c->m_Body = nullptr;
}

void PhysicsSystem::AddBody(Rigidbody* body) {
    // A body listed twice would be integrated twice in every step.
    if (std::find(m_Bodies.begin(), m_Bodies.end(), body) == m_Bodies.end()) m_Bodies.push_back(body);
}

void PhysicsSystem::RemoveBody(Rigidbody* body) {
    auto it = std::find(m_Bodies.begin(), m_Bodies.end(), body);
    if (it == m_Bodies.end()) return;
    m_Bodies.erase(it);
    // IsObstacleFor reads through m_Body, so no collider may keep pointing at a body that has left
    // the list.
    for (Collider* c : m_Colliders)
        if (c->m_Body == body) c->m_Body = nullptr;
    m_Touches.ForgetBody(body);
}

// A component that was already removed is fine here: Unregister stops at m_Registered and
// RemoveBody at its failed search. Other component types are ignored.
void PhysicsSystem::OnComponentDestroyed(Component* component) {
    if (auto* c = dynamic_cast<Collider*>(component))
        Unregister(c);
    else if (auto* b = dynamic_cast<Rigidbody*>(component))
        RemoveBody(b);
}

void PhysicsSystem::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics: layers ", layer1, " and ", layer2, " must be in 0-31");
        return;
    }
    // Both rows are written, which keeps the matrix symmetric, so a lookup may name the layers in
    // either order. Ignoring 2 and 5 sets bit 5 in row 2 and bit 2 in row 5.
    const uint32_t bit1 = 1u << layer1, bit2 = 1u << layer2;
    if (ignore) {
        m_IgnoreMatrix[layer1] |= bit2;
        m_IgnoreMatrix[layer2] |= bit1;
    } else {
        m_IgnoreMatrix[layer1] &= ~bit2;
        m_IgnoreMatrix[layer2] &= ~bit1;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layer1, int layer2) const {
    // Out-of-range layers count as not ignored, and unlike in the setter nothing is logged.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (m_IgnoreMatrix[layer1] >> layer2) & 1u;
}

bool PhysicsSystem::LayersIgnored(const Collider* a, const Collider* b) const {
    return GetIgnoreLayerCollision(a->gameObject()->layer(), b->gameObject()->layer());
}

// ------------------------------------------------------------------------------------------ fixed step

void PhysicsSystem::OnFixedStep() {
    AssignBodies();
    StepBodies(Time::fixedDeltaTime());
    m_Touches.FindContactChanges();
    m_Touches.FindTriggerPairs(*this, m_Colliders);
    m_Touches.DispatchPending();
}

// Walks from the collider's own transform towards the root, and the nearest transform carrying a
// registered body wins. The links are rebuilt in each step, so reparenting takes effect at the
// next one.
void PhysicsSystem::AssignBodies() {
    for (Collider* c : m_Colliders) {
        // The walk below runs only while m_Body is null, so an old link would end it at once and
        // survive.
        c->m_Body = nullptr;
        if (m_Bodies.empty()) continue;
        for (const Transform* t = c->transform(); t && !c->m_Body; t = t->parent())
            for (Rigidbody* b : m_Bodies)
                if (b->transform() == t) {
                    c->m_Body = b;
                    break;
                }
    }
}

// Solid colliders block a body only if they have no body or belong to another, kinematic one. Two
// non-kinematic bodies therefore never push each other, and a body's own colliders don't collide
// among themselves.
bool PhysicsSystem::IsObstacleFor(const Collider* other, const Rigidbody* body) const {
    return !other->m_IsTrigger && other->m_Body != body && (!other->m_Body || other->m_Body->m_IsKinematic);
}

void PhysicsSystem::StepBodies(float dt) {
    // Must precede the loop, in which both sleeping and moving bodies report their contacts for
    // this step.
    m_Touches.BeginContacts();
    for (Rigidbody* rb : m_Bodies) {
        Transform* t = rb->transform();
        // Requested moves are applied before the kinematic and sleeping checks, so they reach
        // those bodies too. Clearing the flag makes each request count once.
        if (rb->m_HasMovePosition) {
            t->SetPosition(rb->m_MovePosition);
            rb->m_HasMovePosition = false;
        }
        if (rb->m_HasMoveRotation) {
            t->SetRotation(rb->m_MoveRotation);
            rb->m_HasMoveRotation = false;
        }
        // A kinematic body is neither integrated nor pushed out of anything. Bodies ahead of it in
        // m_Bodies have already been resolved against its earlier pose.
        if (rb->m_IsKinematic) continue;
        if (rb->m_Sleeping) {
            // Keep its touches; wake it when what held it up has gone.
            m_Touches.KeepContactsOf(rb);
            // The support check runs only under gravity; without it, a sleeper isn't woken here. A
            // woken body still sits out this step and moves from the next one.
            if (rb->m_UseGravity && m_Gravity != Vector3::zero && !Supported(rb)) rb->WakeUp();
            continue;
        }
        // The force is added like gravity, as an acceleration, with no division by mass here.
        // Velocity is updated before position, so the move below uses the new value: from rest
        // with gravity -9.81, no drag and dt 0.02, v.y becomes -0.1962 and the body drops
        // 0.003924.
        Vector3 v = rb->m_Velocity + (rb->m_Force + (rb->m_UseGravity ? m_Gravity : Vector3::zero)) * dt;
        // The clamp keeps strong drag from reversing the motion: drag 60 at dt 0.02 would give a
        // factor of -0.2, and yields 0 instead.
        v *= Mathf::Clamp01(1.0f - rb->m_Drag * dt);
        Vector3 w = (rb->m_AngularVelocity + rb->m_Torque * dt) * Mathf::Clamp01(1.0f - rb->m_AngularDrag * dt);
        const float spin = w.magnitude();
        // Scaling the whole vector limits the speed but keeps the axis: a spin of 14 with a limit
        // of 7 is halved.
        if (spin > rb->m_MaxAngularVelocity && spin > 0.0f) w *= rb->m_MaxAngularVelocity / spin;
        const RigidbodyConstraints k = rb->m_Constraints;
        // Frozen components are cleared in the velocity that gets stored, so gravity or forces
        // can't build up on them from step to step.
        if (HasAny(k, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezePositionY)) v.y = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezePositionZ)) v.z = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationX)) w.x = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationY)) w.y = 0.0f;
        if (HasAny(k, RigidbodyConstraints::FreezeRotationZ)) w.z = 0.0f;
        // Forces and torques last for one integration; a steady push has to be added again for
        // every step.
        rb->m_Force = rb->m_Torque = Vector3::zero;
        rb->m_Velocity = v;
        rb->m_AngularVelocity = w;
        if (v != Vector3::zero) t->SetPosition(t->position() + v * dt);
        const float turn = w.magnitude();
        // The direction of w is the axis and its length the rate in radians per second. A rate of
        // pi/2 over 0.02 s turns the body by 1.8 degrees. Multiplying on the left applies the turn
        // about world axes.
        if (turn > 0.0f) t->SetRotation(Quaternion::AngleAxis(turn * dt * Mathf::Rad2Deg, w / turn) * t->rotation());
        ResolveBody(rb);
    }
}

// Pushes the body's colliders out of static and kinematic colliders along the least-penetration normal,
// removing the speed into each surface and some sliding speed (friction), so it settles instead of sinking.
void PhysicsSystem::ResolveBody(Rigidbody* rb) {
    Transform* t = rb->transform();
    Vector3 v = rb->m_Velocity;
    Vector3 w = rb->m_AngularVelocity;
    // Leaving one obstacle can push the body into another, as in a corner, hence the repeated
    // passes.
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        bool pushed = false;
        for (Collider* c : m_Colliders) {
            if (c->m_Body != rb || c->m_IsTrigger) continue;
            for (Collider* o : m_Colliders) {
                if (!IsObstacleFor(o, rb) || LayersIgnored(c, o)) continue;
                // Refreshed inside the inner loop because a push from the previous obstacle has
                // moved the body. With the old shape, two overlapping floor pieces would each push
                // it by the full depth.
                c->Refresh();
                o->Refresh();
                if (!geometry::Overlaps(c->m_Aabb, o->m_Aabb)) continue;
                Vector3 n, point;
                float depth = 0.0f;
                if (!geometry::Penetration(c->m_Shape, o->m_Shape, n, depth, point)) continue;
                // Recorded before the response, so v is still the velocity with which the body met
                // this surface. Mere touching, at depth 0, is recorded as well but pushes nothing.
                m_Touches.RecordContact({ContactTracker::KeyOf(c->m_Serial, o->m_Serial), c, o, point, n, depth, v});
                if (depth <= 0.0f) continue;
                t->SetPosition(t->position() + n * depth);
                pushed = true;
                // Negative when the body moves against the normal. A body already moving away is
                // still pushed out but keeps its velocity.
                const float into = Vector3::Dot(v, n);
                if (into < 0.0f) {
                    v -= n * into;
                    const Vector3 slide = v - n * Vector3::Dot(v, n);
                    const float speed = slide.magnitude();
                    const float loss = -into * kFriction;
                    // With v (3, -2, 0) on a floor with normal (0, 1, 0), into is -2, the slide is
                    // 3 and the loss 1.2, so x drops to 1.8. A slide of 1 is below the loss and
                    // vanishes entirely; that branch also avoids dividing by a zero speed.
                    v -= speed > loss ? slide * (loss / speed) : slide;
                    // Applies per contact that removes speed, so two of them in one pass leave
                    // 0.81 of the spin.
                    w *= kContactSpinDamping;
                }
            }
        }
        if (!pushed) break;
    }
    rb->m_Velocity = v;
    rb->m_AngularVelocity = w;
    // Tested after the contacts have taken out the speed gravity added in this step; otherwise a
    // resting body would never look still. Both speeds must be low, and squares are compared to
    // save the roots.
    if (v.sqrMagnitude() < kSleepSpeed * kSleepSpeed && w.sqrMagnitude() < kSleepSpeed * kSleepSpeed) {
        if (++rb->m_StillSteps >= kSleepSteps) rb->Sleep();
    } else {
        rb->m_StillSteps = 0;
    }
}

// A resting body may only touch its support without penetrating it, so a copy of each solid
// collider is moved 0.02 along gravity, whichever way that points, and tested there. One hit is
// enough.
bool PhysicsSystem::Supported(const Rigidbody* rb) const {
    const Vector3 probe = m_Gravity.normalized() * kSupportProbe;
    for (Collider* c : m_Colliders) {
        if (c->m_Body != rb || c->m_IsTrigger) continue;
        c->Refresh();
        // The cached bounds belong to the unmoved shape and could miss a support just below, so
        // the moved shape goes straight to the exact test.
        const geometry::WorldShape moved = Shifted(c->m_Shape, probe);
        for (Collider* o : m_Colliders) {
            if (!IsObstacleFor(o, rb) || LayersIgnored(c, o)) continue;
            Vector3 n, point;
            float depth = 0.0f;
            if (geometry::Penetration(moved, o->worldShape(), n, depth, point)) return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------------------------------ facade

Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }

namespace {
// Looked up on every call, so the facade follows whichever engine is current at that moment.
PhysicsSystem& System() { return Engine::Current().System<PhysicsSystem>(); }
}  // namespace

bool Physics::queriesHitTriggers() { return System().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { System().SetQueriesHitTriggers(value); }
Vector3 Physics::gravity() { return System().gravity(); }
void Physics::SetGravity(const Vector3& value) { System().SetGravity(value); }
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    System().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return System().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Radius 0 makes the sweep a ray, and the null pointer asks for a yes or no only.
    return System().queries().CastNearest({origin, direction, 0.0f, maxDistance}, {layerMask, triggers}, nullptr);
}
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    // On a miss, hit keeps whatever it held before.
    return System().queries().CastNearest({origin, direction, 0.0f, maxDistance}, {layerMask, triggers}, &hit);
}
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    System().queries().CastAll({origin, direction, 0.0f, maxDistance}, {layerMask, triggers}, hits);
    return hits;
}
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers) {
    return System().queries().CastInto({ray.origin, ray.direction, 0.0f, maxDistance}, {layerMask, triggers}, results);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, int layerMask, QueryTriggerInteraction triggers) {
    // The unnormalised span can serve as direction because Sweep divides by its length; the length
    // itself becomes the limit. From (0, 0, 0) to (0, 0, 5) this casts along (0, 0, 1) for 5
    // units. A segment of 1e-6 or less reports nothing.
    const Vector3 span = end - start;
    return System().queries().CastNearest({start, span, 0.0f, span.magnitude()}, {layerMask, triggers}, nullptr);
}
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 span = end - start;
    return System().queries().CastNearest({start, span, 0.0f, span.magnitude()}, {layerMask, triggers}, &hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    // maxDistance is in world units whatever the length of direction, which Sweep normalises. A
    // negative or NaN radius gives no hit.
    return System().queries().CastNearest({origin, direction, radius, maxDistance}, {layerMask, triggers}, &hit);
}
bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return System().queries().CastNearest({ray.origin, ray.direction, radius, maxDistance}, {layerMask, triggers},
                                          nullptr);
}
bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, layerMask, triggers);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    System().queries().CastAll({origin, direction, radius, maxDistance}, {layerMask, triggers}, hits);
    return hits;
}
int Physics::SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance,
                                int layerMask, QueryTriggerInteraction triggers) {
    return System().queries().CastInto({ray.origin, ray.direction, radius, maxDistance}, {layerMask, triggers},
                                       results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    System().queries().ForEachOverlap(center, radius, layerMask, triggers, [&](Collider* c) {
        found.push_back(c);
        return true;
    });
    return found;
}
int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction triggers) {
    size_t count = 0;
    // Needed because the visitor writes a slot before it compares the count with the size.
    if (results.empty()) return 0;
    System().queries().ForEachOverlap(center, radius, layerMask, triggers, [&](Collider* c) {
        results[count++] = c;
        // Ends the walk as soon as the last slot is filled: with room for two, the second collider
        // makes this 2 < 2.
        return count < results.size();
    });
    return static_cast<int>(count);
}
// Stops at the first overlap. By default it leaves out the Ignore Raycast layer, while
// OverlapSphere covers all layers, so the two can disagree unless given the same mask.
bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction triggers) {
    bool any = false;
    System().queries().ForEachOverlap(center, radius, layerMask, triggers, [&](Collider*) {
        any = true;
        return false;
    });
    return any;
}

}  // namespace engine
