/*
 * Keeps a tree of local poses and derives world poses from it on demand. World setters convert
 * their value into the parent's space and end in the local setters, which call Invalidate(); that
 * marks the subtree stale and takes new versions, and the next world read refills the cache
 * through EnsureWorld(). Links run both ways, m_Parent up and m_Children down, with parentless
 * objects listed in their scene's roots, so SetParent() has to update both sides together.
 */
#include "engine/world/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/world/GameObject.h"
#include "engine/world/Scene.h"

namespace engine {
namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Div(const Vector3& a, const Vector3& b) {
    // An axis scaled to zero has lost its coordinate, so the division gives 0 there instead of
    // infinity or NaN.
    auto safe = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

namespace {
uint64_t g_LatestVersion = 0;
}

// Increments before returning, so the first version is 1 and 0 is not handed out.
uint64_t Transform::NextVersion() { return ++g_LatestVersion; }

uint64_t Transform::latestVersion() { return g_LatestVersion; }

void Transform::Invalidate() {
    // Taken before the early return, so a second move while the cache is still stale also shows in
    // worldVersion().
    m_Version = NextVersion();
    if (!m_WorldValid) return;  // descendants are stale already
    m_WorldValid = false;
    for (Transform* child : m_Children) child->Invalidate();
}

void Transform::EnsureWorld() const {
    if (m_WorldValid) return;
    if (m_Parent) {
        m_WorldPosition = m_Parent->TransformPoint(m_LocalPosition);
        // Reading the parent's rotation validates the parent first, so a valid cache does not hang
        // below a stale one; Invalidate() relies on that to stop early.
        m_WorldRotation = m_Parent->rotation() * m_LocalRotation;
        m_WorldScale = Mul(m_Parent->lossyScale(), m_LocalScale);
    } else {
        m_WorldPosition = m_LocalPosition;
        m_WorldRotation = m_LocalRotation;
        m_WorldScale = m_LocalScale;
    }
    m_WorldValid = true;
}

void Transform::SetLocalRotation(const Quaternion& value) {
    m_LocalRotation = Quaternion::Normalize(value);
    Invalidate();
}

void Transform::SetPosition(const Vector3& value) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

// Walks up the ancestors with their local values rather than the cached world scale, so an uneven
// scale above a rotation is applied exactly. With position x 1, scale 2, no rotation and no
// parent, point x 3 becomes 1 + 2 * 3 = 7.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 local = m_LocalPosition + m_LocalRotation * Mul(m_LocalScale, point);
    return m_Parent ? m_Parent->TransformPoint(local) : local;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 local = m_LocalRotation * Mul(m_LocalScale, vector);
    return m_Parent ? m_Parent->TransformVector(local) : local;
}

// Undoes TransformPoint() from the root down: the ancestors first, then this position, rotation
// and scale. In the same example x 7 gives (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformPoint(point) : point;
    return Div(Quaternion::Inverse(m_LocalRotation) * (inParent - m_LocalPosition), m_LocalScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Vector3 inParent = m_Parent ? m_Parent->InverseTransformVector(vector) : vector;
    return Div(Quaternion::Inverse(m_LocalRotation) * inParent, m_LocalScale);
}

void Transform::Translate(const Vector3& offset, Space space) {
    // TransformDirection() only rotates, so a Self offset keeps its length whatever the scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    // The right-hand factor applies first, so a Self turn goes about the object's own axes and a
    // World turn, multiplied on the left, about the world's.
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
        SetLocalRotation(m_LocalRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // Closer than 1e-5 units (the squared length is compared) there is no usable direction, so the
    // rotation stays.
    if (direction.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (parent == m_Parent || self->destroyed()) return;
    // A cycle would make the walks up the parents, such as root(), endless, so the new parent must
    // not lie in this subtree.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Error("Transform '", self->name(), "': cannot be parented under its own child");
        return;
    }
    // Captured before the links change, since these reads depend on m_Parent. They also validate
    // the cache, so the Invalidate() below does not stop at this transform but goes on to its
    // children.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    if (m_Parent) {
        auto& list = m_Parent->m_Children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    } else if (self->m_Scene) {
        auto& roots = self->m_Scene->m_Roots;
        roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
    }
    m_Parent = parent;
    GameObject::StructureChanged();
    if (parent) {
        parent->m_Children.push_back(this);
        if (parent->gameObject()->m_Scene != self->m_Scene) self->SetSceneRecursive(parent->gameObject()->m_Scene);
    } else if (self->m_Scene) {
        self->m_Scene->m_Roots.push_back(self);
    }
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of world scale 2 becomes local 3.
        SetLocalScale(m_Parent ? Div(worldScale, m_Parent->lossyScale()) : worldScale);
    }
    self->RefreshActive();
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_Parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform '", name(), "': child index ", index, " out of range");
        return nullptr;
    }
    return m_Children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (m_Parent) {
        auto& list = m_Parent->m_Children;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    const Scene* scene = gameObject()->scene();
    if (!scene) return 0;
    auto& roots = scene->m_Roots;
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

namespace {
// Clamps after the erase, so the index counts positions in the list without the item: with three
// entries, index 5 becomes 2, the end.
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (m_Parent)
        MoveTo(m_Parent->m_Children, this, index);
    else if (gameObject()->m_Scene)
        MoveTo(gameObject()->m_Scene->m_Roots, gameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Descends one level per name and takes the first match in sibling order, without going back to
// try a later child of the same name. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* child : current->m_Children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    while (!m_Children.empty()) m_Children.back()->SetParent(nullptr, true);
}

}  // namespace engine
