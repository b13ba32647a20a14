#include "engine/physics/BroadPhase.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/world/Transform.h"

namespace engine {
namespace {
bool Finite(const geometry::Aabb& box) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i])) return false;
    return true;
}
}  // namespace

int32_t BroadPhase::Add(Collider* c) {
    int32_t index = m_FreeProxy;
    if (index < 0) {
        index = static_cast<int32_t>(m_Proxies.size());
        m_Proxies.emplace_back();
    } else {
        m_FreeProxy = m_Proxies[static_cast<size_t>(index)].nextFree;
    }
    Proxy& proxy = m_Proxies[static_cast<size_t>(index)];
    proxy = Proxy{};
    proxy.collider = c;
    proxy.transform = c->transform();
    proxy.order = ++m_NextOrder;
    c->Refresh();
    proxy.version = c->m_TransformVersion;
    proxy.shape = c->m_CachedVersion;
    PlaceProxy(index);
    return index;
}

// Puts a proxy whose collider was just refreshed into the tree, or, when its bounds are not finite (a
// broken pose), into the list every query takes as candidates: such boxes would spoil the tree's.
void BroadPhase::PlaceProxy(int32_t index) const {
    Proxy& proxy = m_Proxies[static_cast<size_t>(index)];
    if (Finite(proxy.collider->m_Aabb))
        proxy.leaf = m_Tree.Insert(proxy.collider->m_Aabb, index);
    else
        m_Unbounded.push_back(index);
}

void BroadPhase::Remove(int32_t index) {
    Proxy& proxy = m_Proxies[static_cast<size_t>(index)];
    if (proxy.leaf != AabbTree::kNull)
        m_Tree.Remove(proxy.leaf);
    else
        m_Unbounded.erase(std::find(m_Unbounded.begin(), m_Unbounded.end(), index));
    proxy = Proxy{};
    proxy.nextFree = m_FreeProxy;
    m_FreeProxy = index;
}

// A tight loop over the proxies: only colliders whose transform or shape changed are refreshed, and only
// those that left their fat box touch the tree.
void BroadPhase::Sync() const {
    // Nothing moved or changed shape anywhere since the last sync, and no collider came or went.
    if (m_Synced && Transform::latestVersion() == m_SyncedTransforms && Collider::s_ShapeEpoch == m_SyncedShapes)
        return;
    const size_t count = m_Proxies.size();
    for (size_t i = 0; i < count; ++i) {
        const Proxy& proxy = m_Proxies[i];
        if (!proxy.collider) continue;
        if (proxy.transform->worldVersion() == proxy.version && proxy.collider->m_ShapeVersion == proxy.shape) continue;
        UpdateProxy(static_cast<int32_t>(i));
    }
    m_Tree.Optimize();
    m_Synced = true;
    m_SyncedTransforms = Transform::latestVersion();
    m_SyncedShapes = Collider::s_ShapeEpoch;
}

void BroadPhase::UpdateProxy(int32_t index) const {
    Proxy& proxy = m_Proxies[static_cast<size_t>(index)];
    const Collider* c = proxy.collider;
    c->Refresh();
    proxy.version = c->m_TransformVersion;
    proxy.shape = c->m_CachedVersion;
    const bool finite = Finite(c->m_Aabb);
    if (proxy.leaf != AabbTree::kNull) {
        if (finite) {
            m_Tree.Move(proxy.leaf, c->m_Aabb);
            return;
        }
        m_Tree.Remove(proxy.leaf);
        proxy.leaf = AabbTree::kNull;
        m_Unbounded.push_back(index);
    } else if (finite) {
        m_Unbounded.erase(std::find(m_Unbounded.begin(), m_Unbounded.end(), index));
        proxy.leaf = m_Tree.Insert(c->m_Aabb, index);
    }
}

}  // namespace engine
