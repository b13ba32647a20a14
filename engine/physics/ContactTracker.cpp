/*
 * Turns each step's touches into script callbacks in two stages, comparing first and delivering
 * later. RecordContact and KeepContactsOf fill a scratch list, then FindContactChanges and
 * FindTriggerPairs compare fresh lists with the previous step's, queue the differences and swap
 * the fresh lists in. DispatchPending then runs the queues against live lists that already
 * describe the current step. The live lists hold raw pointers, so a collider has to go through
 * Forget before it dies, while the queues hold Refs that are tested before use. The binary
 * searches and the merge rely on key order, which erasing preserves.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/Engine.h"
#include "engine/world/GameObject.h"

namespace engine {
namespace {
// Calls `call(kestrane)` on every scripted component of `object`, from a snapshot taken first: callbacks may
// add, remove, disable or destroy components and objects. Inactive objects receive nothing.
template <class Call>
void Deliver(GameObject* object, Call&& call) {
    if (!object) return;
    constexpr int kInline = 16;
    Ref<Kestrane> local[kInline];
    std::vector<Ref<Kestrane>> more;
    int count = 0;
    for (Component* c : object->components()) {
        auto* k = dynamic_cast<Kestrane*>(c);
        if (!k || k->destroyed()) continue;
        // The first 16 go on the stack and only the 17th onward into the vector, so ordinary
        // objects cost no allocation and the order is kept.
        if (count < kInline)
            local[count++] = k;
        else
            more.emplace_back(k);
    }
    const Ref<GameObject> alive(object);
    auto visit = [&](const Ref<Kestrane>& ref) {
        Kestrane* k = ref.get();
        // Tested again before each call, because an earlier callback may have destroyed the
        // component or the object, or deactivated it. `alive` guards the raw `object` pointer.
        if (k && k->awoken() && alive && object->activeInHierarchy()) call(k);
    };
    for (int i = 0; i < count; ++i) visit(local[i]);
    for (const auto& ref : more) visit(ref);
}

// To the collider's object, and to its rigid body's object when that is another one.
template <class Call>
void DeliverToSide(Collider* self, Call&& call) {
    GameObject* own = self->gameObject();
    Rigidbody* body = self->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    Deliver(own, call);
    // The first delivery may have destroyed the collider, so it is checked before the second.
    if (bodyObject && bodyObject != own && IsAlive(self)) Deliver(bodyObject, call);
}
}  // namespace

// The lower serial fills the high 32 bits, so argument order does not matter: serials 7 and 3 both
// ways give (3 << 32) | 7 = 12884901895.
uint64_t ContactTracker::KeyOf(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

void ContactTracker::KeepContactsOf(const Rigidbody* body) {
    // The copied keys are still in m_Contacts, so FindContactChanges sees them as known and raises
    // no second enter when the body wakes.
    for (const Contact& k : m_Contacts)
        if (k.self->m_Body == body) m_ContactScratch.push_back(k);
}

void ContactTracker::Forget(Collider* c) {
    std::erase_if(m_Contacts, [c](const Contact& k) { return k.self == c || k.other == c; });
    // While the engine tears everything down, pairs end silently: a handler would run on objects halfway
    // through teardown (a dying root's children still look active), and what it made (a spawned object,
    // a new system) would never be torn down.
    const Engine* engine = Engine::TryCurrent();
    if (engine && engine->shuttingDown()) {
        std::erase_if(m_Pairs, [c](const Pair& p) { return p.a == c || p.b == c; });
    }
    // One pair at a time: an exit callback may disable further colliders.
    for (;;) {
        auto it = std::find_if(m_Pairs.begin(), m_Pairs.end(), [c](const Pair& p) { return p.a == c || p.b == c; });
        if (it == m_Pairs.end()) break;
        // Copied and erased before the dispatch, so a handler that calls back into Forget cannot
        // send this exit twice. The search restarts each time because such a call invalidates the
        // iterator.
        const Pair pair = *it;
        m_Pairs.erase(it);
        DispatchTrigger(TriggerEvent::Exit, pair.a, pair.b);
    }
}

void ContactTracker::ForgetBody(const Rigidbody* body) {
    // Contacts whose collider no longer has a body go too, since a contact needs a dynamic body on
    // its self side.
    std::erase_if(m_Contacts, [body](const Contact& k) { return k.self->m_Body == body || !k.self->m_Body; });
}

void ContactTracker::RecordContact(const Contact& contact) {
    // The first record of a pair wins; later ones in the same step are dropped, so a pair gives at
    // most one enter.
    for (const Contact& k : m_ContactScratch)
        if (k.key == contact.key) return;
    m_ContactScratch.push_back(contact);
}

void ContactTracker::FindContactChanges() {
    std::sort(m_ContactScratch.begin(), m_ContactScratch.end(),
              [](const Contact& a, const Contact& b) { return a.key < b.key; });
    m_PendingCollisions.clear();
    for (const Contact& k : m_ContactScratch) {
        const bool known = std::binary_search(m_Contacts.begin(), m_Contacts.end(), k,
                                              [](const Contact& a, const Contact& b) { return a.key < b.key; });
        if (known) continue;
        Rigidbody* otherBody = k.other->m_Body;
        // Relative velocity is the other side's minus the receiver's. A body falling at (0, -5, 0)
        // onto a static collider gets (0, 5, 0), and the static side gets (0, -5, 0).
        const Vector3 otherVelocity = otherBody ? otherBody->m_Velocity : Vector3::zero;
        const ContactPoint mine{k.point, k.normal, k.self, k.other, -k.depth};
        const ContactPoint theirs{k.point, -k.normal, k.other, k.self, -k.depth};
        m_PendingCollisions.push_back({k.self, k.other, {k.other, otherBody, otherVelocity - k.velocity, mine}});
        m_PendingCollisions.push_back({k.other, k.self, {k.self, k.self->m_Body, k.velocity - otherVelocity, theirs}});
    }
    // The scratch list now holds last step's contacts, which Forget does not purge, so
    // BeginContacts must clear it before anything is recorded again.
    m_Contacts.swap(m_ContactScratch);
}

void ContactTracker::FindTriggerPairs(const PhysicsSystem& physics, const std::vector<Collider*>& colliders) {
    m_PairScratch.clear();
    for (Collider* t : colliders) {
        if (!t->m_IsTrigger) continue;
        t->Refresh();
        for (Collider* o : colliders) {
            // With triggers 3 and 8, the pair is taken when t is 3 and skipped when t is 8. A
            // solid collider never takes the outer role, so its pair with a trigger also comes up
            // once.
            if (o == t || (o->m_IsTrigger && o->m_Serial < t->m_Serial)) continue;  // trigger pairs once
            if (o->gameObject() == t->gameObject() || (t->m_Body && t->m_Body == o->m_Body)) continue;
            if (physics.LayersIgnored(t, o)) continue;
            o->Refresh();
            if (!geometry::Overlaps(t->m_Aabb, o->m_Aabb)) continue;
            Vector3 n, point;
            float depth = 0.0f;
            if (!geometry::Penetration(t->m_Shape, o->m_Shape, n, depth, point)) continue;
            Collider* a = t->m_Serial < o->m_Serial ? t : o;
            Collider* b = a == t ? o : t;
            m_PairScratch.push_back({KeyOf(a->m_Serial, b->m_Serial), a, b});
        }
    }
    std::sort(m_PairScratch.begin(), m_PairScratch.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Merge the sorted old and new pair lists into events, in key order.
    m_PendingTriggers.clear();
    size_t i = 0, j = 0;
    while (i < m_Pairs.size() || j < m_PairScratch.size()) {
        // Old keys {2, 5} against new {5, 9} give Exit 2, Stay 5, Enter 9. The size tests come
        // first so that neither list is read past its end.
        if (j == m_PairScratch.size() || (i < m_Pairs.size() && m_Pairs[i].key < m_PairScratch[j].key)) {
            m_PendingTriggers.push_back({TriggerEvent::Exit, m_Pairs[i].key, m_Pairs[i].a, m_Pairs[i].b});
            ++i;
        } else if (i == m_Pairs.size() || m_PairScratch[j].key < m_Pairs[i].key) {
            m_PendingTriggers.push_back(
                {TriggerEvent::Enter, m_PairScratch[j].key, m_PairScratch[j].a, m_PairScratch[j].b});
            ++j;
        } else {
            m_PendingTriggers.push_back(
                {TriggerEvent::Stay, m_PairScratch[j].key, m_PairScratch[j].a, m_PairScratch[j].b});
            ++i;
            ++j;
        }
    }
    // Ended pairs leave m_Pairs here, before their queued exits are sent, so Forget cannot send
    // those exits again.
    m_Pairs.swap(m_PairScratch);
}

void ContactTracker::DispatchPending() {
    // Index loops: callbacks only ever shrink the live pair and contact lists, never these pending ones.
    for (size_t i = 0; i < m_PendingCollisions.size(); ++i) {
        const PendingCollision& p = m_PendingCollisions[i];
        Collider* self = p.self.get();
        // An earlier callback in this loop may have destroyed or unregistered either collider.
        if (!self || !p.other || !self->m_Registered || !p.other->m_Registered) continue;
        const Collision collision = p.collision;
        DeliverToSide(self, [&](Kestrane* k) { k->OnCollisionEnter(collision); });
    }
    for (size_t i = 0; i < m_PendingTriggers.size(); ++i) {
        const PendingTrigger& p = m_PendingTriggers[i];
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        // Exits skip the lookup because their pairs are already gone from m_Pairs. The probe's
        // null colliders are harmless, as only keys are compared.
        if (p.kind != TriggerEvent::Exit) {
            // A callback may have disabled one of the two since: its exit has been sent already.
            const bool live = std::binary_search(m_Pairs.begin(), m_Pairs.end(), Pair{p.key, nullptr, nullptr},
                                                 [](const Pair& x, const Pair& y) { return x.key < y.key; });
            if (!live) continue;
        }
        DispatchTrigger(p.kind, a, b);
    }
    m_PendingCollisions.clear();
    m_PendingTriggers.clear();
}

void ContactTracker::DispatchTrigger(TriggerEvent kind, Collider* a, Collider* b) {
    auto send = [kind](Collider* self, Collider* other) {
        DeliverToSide(self, [&](Kestrane* k) {
            switch (kind) {
                case TriggerEvent::Enter: k->OnTriggerEnter(other); break;
                case TriggerEvent::Stay: k->OnTriggerStay(other); break;
                case TriggerEvent::Exit: k->OnTriggerExit(other); break;
            }
        });
    };
    const Ref<Collider> first(a), second(b);
    send(a, b);
    // The first side's handlers may destroy either collider, and the second send needs both: one
    // to receive, one as the argument.
    if (second && first) send(b, a);
}

}  // namespace engine
