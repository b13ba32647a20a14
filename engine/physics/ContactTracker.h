#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/world/Object.h"

namespace engine {

class Collider;
class PhysicsSystem;
class Rigidbody;

// The physics step's touches: the contacts of dynamic bodies with static and kinematic colliders (an
// OnCollisionEnter when one begins) and the overlapping trigger pairs (enter, stay, exit), found each fixed
// step and delivered after it, in key order.
class ContactTracker {
public:
    struct Contact {
        uint64_t key;
        Collider* self;   // the dynamic body's collider
        Collider* other;  // a static or kinematic collider
        Vector3 point;
        Vector3 normal;  // from other toward self
        float depth;
        Vector3 velocity;  // the body's velocity at the touch
    };
    // One key per pair of collider serials, whichever comes first.
    static uint64_t KeyOf(uint32_t a, uint32_t b);

    // The bodies' step is about to record this step's contacts.
    void BeginContacts() { m_ContactScratch.clear(); }
    // A sleeping body keeps the touches it had.
    void KeepContactsOf(const Rigidbody* body);
    void RecordContact(const Contact& contact);
    // New contacts become pending collisions; this step's contacts replace the last step's.
    void FindContactChanges();
    // Trigger pairs of the registered colliders, compared with the last step's into pending events.
    void FindTriggerPairs(const PhysicsSystem& physics, const std::vector<Collider*>& colliders);
    void DispatchPending();

    // A collider is going: its contacts are dropped and its pairs end at once with their exits (silently
    // while the engine tears down).
    void Forget(Collider* collider);
    // A body is going: its colliders' contacts are dropped.
    void ForgetBody(const Rigidbody* body);

private:
    enum class TriggerEvent : uint8_t { Enter, Stay, Exit };
    struct Pair {
        uint64_t key;
        Collider* a;  // lower serial
        Collider* b;
    };
    struct PendingTrigger {
        TriggerEvent kind;
        uint64_t key;
        Ref<Collider> a, b;
    };
    struct PendingCollision {
        Ref<Collider> self, other;
        Collision collision;
    };

    void DispatchTrigger(TriggerEvent kind, Collider* a, Collider* b);

    std::vector<Pair> m_Pairs, m_PairScratch;  // sorted by key
    std::vector<PendingTrigger> m_PendingTriggers;
    std::vector<Contact> m_Contacts, m_ContactScratch;  // sorted by key
    std::vector<PendingCollision> m_PendingCollisions;
};

}  // namespace engine
