#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/Mathf.h"

namespace engine {
namespace {
// How far a leaf's box reaches beyond its item's bounds: a walking character re-inserts every few frames
// rather than every frame, at the price of a few more candidates per query.
constexpr float kFatMargin = 0.1f;
// A moved leaf's box also reaches ahead by this many times the last displacement, up to kMaxPredict.
constexpr float kPredict = 2.0f;
constexpr float kMaxPredict = 1.0f;

geometry::Aabb Union(const geometry::Aabb& a, const geometry::Aabb& b) {
    return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
}

// Half the surface area: the insertion cost of a box (the chance a random query meets it).
float Cost(const geometry::Aabb& box) {
    const Vector3 e = box.max - box.min;
    return e.x * e.y + e.y * e.z + e.z * e.x;
}

bool Contains(const geometry::Aabb& outer, const geometry::Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

geometry::Aabb Fatten(const geometry::Aabb& tight) {
    const Vector3 margin{kFatMargin, kFatMargin, kFatMargin};
    return {tight.min - margin, tight.max + margin};
}
}  // namespace

int32_t AabbTree::Allocate() {
    if (m_Free == kNull) {
        m_Nodes.emplace_back();
        return static_cast<int32_t>(m_Nodes.size() - 1);
    }
    const int32_t index = m_Free;
    Node& node = m_Nodes[static_cast<size_t>(index)];
    m_Free = node.parent;
    node = Node{};
    return index;
}

void AabbTree::Free(int32_t index) {
    Node& node = m_Nodes[static_cast<size_t>(index)];
    node.parent = m_Free;
    node.child1 = node.child2 = kNull;
    node.height = -1;
    m_Free = index;
}

int32_t AabbTree::Insert(const geometry::Aabb& tight, int32_t item) {
    const int32_t leaf = Allocate();
    Node& node = m_Nodes[static_cast<size_t>(leaf)];
    node.box = Fatten(tight);
    node.item = item;
    node.height = 0;
    InsertLeaf(leaf);
    ++m_Leaves;
    ++m_Insertions;
    return leaf;
}

void AabbTree::Remove(int32_t leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --m_Leaves;
}

bool AabbTree::Move(int32_t leaf, const geometry::Aabb& tight) {
    if (Contains(m_Nodes[static_cast<size_t>(leaf)].box, tight)) return false;
    RemoveLeaf(leaf);
    // Stretch the new box the way the item went (a walking character leaves a plain fat box every few
    // frames), by a bounded amount so a teleport does not leave a huge box behind.
    geometry::Aabb& box = m_Nodes[static_cast<size_t>(leaf)].box;
    const Vector3 moved = (tight.min + tight.max - box.min - box.max) * (0.5f * kPredict);
    box = Fatten(tight);
    for (int i = 0; i < 3; ++i) {
        const float d = Mathf::Clamp(moved[i], -kMaxPredict, kMaxPredict);
        (d < 0.0f ? box.min[i] : box.max[i]) += d;
    }
    InsertLeaf(leaf);
    return true;
}

void AabbTree::Optimize() {
    if (m_Leaves > 2 && m_Insertions >= std::max(8, m_Leaves / 2)) Rebuild();
}

void AabbTree::Rebuild() {
    m_Insertions = 0;
    m_BuildLeaves.clear();
    for (size_t i = 0; i < m_Nodes.size(); ++i) {
        const Node& node = m_Nodes[i];
        if (node.height < 0) continue;  // free
        if (node.leaf())
            m_BuildLeaves.push_back(static_cast<int32_t>(i));
        else
            Free(static_cast<int32_t>(i));
    }
    m_Root = kNull;
    if (m_BuildLeaves.empty()) return;
    m_BuildCosts.resize(m_BuildLeaves.size());
    m_Root = Build(0, m_BuildLeaves.size());
    m_Nodes[static_cast<size_t>(m_Root)].parent = kNull;
}

// Splits the leaves along the longest axis of their centres where the surface area heuristic is lowest.
int32_t AabbTree::Build(size_t begin, size_t end) {
    if (end - begin == 1) return m_BuildLeaves[begin];
    auto centre = [this](int32_t leaf, int axis) {
        const geometry::Aabb& b = m_Nodes[static_cast<size_t>(leaf)].box;
        return b.min[axis] + b.max[axis];
    };
    Vector3 lo = Vector3::one * Mathf::Infinity, hi = -lo;
    for (size_t i = begin; i < end; ++i) {
        const geometry::Aabb& b = m_Nodes[static_cast<size_t>(m_BuildLeaves[i])].box;
        lo = Vector3::Min(lo, b.min + b.max);
        hi = Vector3::Max(hi, b.min + b.max);
    }
    const Vector3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const auto first = m_BuildLeaves.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto last = m_BuildLeaves.begin() + static_cast<std::ptrdiff_t>(end);
    std::sort(first, last, [&](int32_t a, int32_t b) {
        const float ca = centre(a, axis), cb = centre(b, axis);
        return ca < cb || (ca == cb && a < b);
    });

    // m_BuildCosts[i]: area of the leaves [begin, i] times their count; then the same from the right.
    geometry::Aabb box = m_Nodes[static_cast<size_t>(m_BuildLeaves[begin])].box;
    for (size_t i = begin; i < end; ++i) {
        box = Union(box, m_Nodes[static_cast<size_t>(m_BuildLeaves[i])].box);
        m_BuildCosts[i] = Cost(box) * static_cast<float>(i - begin + 1);
    }
    const size_t middle = begin + (end - begin) / 2;
    size_t split = middle;
    float best = Mathf::Infinity;
    box = m_Nodes[static_cast<size_t>(m_BuildLeaves[end - 1])].box;
    for (size_t i = end - 1; i > begin; --i) {
        box = Union(box, m_Nodes[static_cast<size_t>(m_BuildLeaves[i])].box);
        const float cost = m_BuildCosts[i - 1] + Cost(box) * static_cast<float>(end - i);
        // Equal costs (equal boxes) split in the middle, so the tree stays shallow.
        const auto off = [middle](size_t k) { return k > middle ? k - middle : middle - k; };
        if (cost < best || (cost == best && off(i) < off(split))) {
            best = cost;
            split = i;
        }
    }

    const int32_t a = Build(begin, split);
    const int32_t b = Build(split, end);
    const int32_t parent = Allocate();
    Node& node = m_Nodes[static_cast<size_t>(parent)];
    Node& na = m_Nodes[static_cast<size_t>(a)];
    Node& nb = m_Nodes[static_cast<size_t>(b)];
    node.child1 = a;
    node.child2 = b;
    node.box = Union(na.box, nb.box);
    node.height = 1 + std::max(na.height, nb.height);
    na.parent = nb.parent = parent;
    return parent;
}

void AabbTree::InsertLeaf(int32_t leaf) {
    if (m_Root == kNull) {
        m_Root = leaf;
        m_Nodes[static_cast<size_t>(leaf)].parent = kNull;
        return;
    }
    // Walk down to the sibling that grows the tree's total area least.
    const geometry::Aabb box = m_Nodes[static_cast<size_t>(leaf)].box;
    int32_t index = m_Root;
    while (!m_Nodes[static_cast<size_t>(index)].leaf()) {
        const Node& node = m_Nodes[static_cast<size_t>(index)];
        const float area = Cost(node.box);
        const float combined = Cost(Union(node.box, box));
        const float here = 2.0f * combined;                // a new parent of this node and the leaf
        const float inherited = 2.0f * (combined - area);  // what descending adds to every ancestor
        auto descend = [&](int32_t child) {
            const Node& c = m_Nodes[static_cast<size_t>(child)];
            const float grown = Cost(Union(box, c.box));
            return (c.leaf() ? grown : grown - Cost(c.box)) + inherited;
        };
        const float cost1 = descend(node.child1);
        const float cost2 = descend(node.child2);
        if (here < cost1 && here < cost2) break;
        index = cost1 < cost2 ? node.child1 : node.child2;
    }

    const int32_t sibling = index;
    const int32_t parent = Allocate();  // may move the nodes: indexes only from here
    const int32_t oldParent = m_Nodes[static_cast<size_t>(sibling)].parent;
    Node& p = m_Nodes[static_cast<size_t>(parent)];
    p.parent = oldParent;
    p.box = Union(box, m_Nodes[static_cast<size_t>(sibling)].box);
    p.height = m_Nodes[static_cast<size_t>(sibling)].height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
    if (oldParent == kNull) {
        m_Root = parent;
    } else {
        Node& op = m_Nodes[static_cast<size_t>(oldParent)];
        (op.child1 == sibling ? op.child1 : op.child2) = parent;
    }
    m_Nodes[static_cast<size_t>(sibling)].parent = parent;
    m_Nodes[static_cast<size_t>(leaf)].parent = parent;
    Refit(oldParent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
    if (leaf == m_Root) {
        m_Root = kNull;
        return;
    }
    const int32_t parent = m_Nodes[static_cast<size_t>(leaf)].parent;
    const Node& p = m_Nodes[static_cast<size_t>(parent)];
    const int32_t grand = p.parent;
    const int32_t sibling = p.child1 == leaf ? p.child2 : p.child1;
    m_Nodes[static_cast<size_t>(sibling)].parent = grand;
    if (grand == kNull) {
        m_Root = sibling;
    } else {
        Node& g = m_Nodes[static_cast<size_t>(grand)];
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
    }
    Free(parent);
    Refit(grand);
}

// From `index` up to the root: rebalance, then recompute heights and boxes.
void AabbTree::Refit(int32_t index) {
    while (index != kNull) {
        index = Balance(index);
        Node& node = m_Nodes[static_cast<size_t>(index)];
        const Node& a = m_Nodes[static_cast<size_t>(node.child1)];
        const Node& b = m_Nodes[static_cast<size_t>(node.child2)];
        node.height = 1 + std::max(a.height, b.height);
        node.box = Union(a.box, b.box);
        index = node.parent;
    }
}

// Rotates the taller grandchild up when A's subtrees differ in height by more than one; returns the
// subtree's new root.
int32_t AabbTree::Balance(int32_t iA) {
    Node& A = m_Nodes[static_cast<size_t>(iA)];
    if (A.leaf() || A.height < 2) return iA;
    const int32_t iB = A.child1, iC = A.child2;
    Node& B = m_Nodes[static_cast<size_t>(iB)];
    Node& C = m_Nodes[static_cast<size_t>(iC)];
    const int balance = C.height - B.height;
    if (balance >= -1 && balance <= 1) return iA;

    // Lift `up` (C or B) above A; A keeps the shorter of up's children, `up` the taller.
    const bool liftC = balance > 1;
    const int32_t iUp = liftC ? iC : iB;
    Node& up = liftC ? C : B;
    const int32_t stay = liftC ? iB : iC;  // A's other child, which A keeps
    const int32_t iF = up.child1, iG = up.child2;
    Node& F = m_Nodes[static_cast<size_t>(iF)];
    Node& G = m_Nodes[static_cast<size_t>(iG)];

    up.child1 = iA;
    up.parent = A.parent;
    A.parent = iUp;
    if (up.parent == kNull) {
        m_Root = iUp;
    } else {
        Node& pp = m_Nodes[static_cast<size_t>(up.parent)];
        (pp.child1 == iA ? pp.child1 : pp.child2) = iUp;
    }
    const bool fTaller = F.height > G.height;
    const int32_t taller = fTaller ? iF : iG, shorter = fTaller ? iG : iF;
    up.child2 = taller;
    (liftC ? A.child2 : A.child1) = shorter;
    m_Nodes[static_cast<size_t>(shorter)].parent = iA;

    const Node& S = m_Nodes[static_cast<size_t>(stay)];
    const Node& low = m_Nodes[static_cast<size_t>(shorter)];
    const Node& high = m_Nodes[static_cast<size_t>(taller)];
    A.box = Union(S.box, low.box);
    A.height = 1 + std::max(S.height, low.height);
    up.box = Union(A.box, high.box);
    up.height = 1 + std::max(A.height, high.height);
    return iUp;
}

bool AabbTree::Valid() const {
    int leaves = 0;
    for (const Node& n : m_Nodes)
        if (n.height == 0) ++leaves;
    return leaves == m_Leaves && (m_Root == kNull || ValidFrom(m_Root, kNull));
}

bool AabbTree::ValidFrom(int32_t index, int32_t parent) const {
    const Node& n = m_Nodes[static_cast<size_t>(index)];
    if (n.parent != parent) return false;
    if (n.leaf()) return n.height == 0 && n.child2 == kNull;
    const Node& a = m_Nodes[static_cast<size_t>(n.child1)];
    const Node& b = m_Nodes[static_cast<size_t>(n.child2)];
    if (n.height != 1 + std::max(a.height, b.height)) return false;
    if (!Contains(n.box, a.box) || !Contains(n.box, b.box)) return false;
    return ValidFrom(n.child1, index) && ValidFrom(n.child2, index);
}

}  // namespace engine
